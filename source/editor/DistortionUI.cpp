/*
 * Builds the distortion panel for one effect slot: a captioned selector for the curve type, then
 * drive, tone and output knobs that are tied to the mod matrix. resized gives the first quarter of
 * the inset width to the type column and the remaining three quarters to the knob row.
 */
#include "editor/DistortionUI.h"

#include "parameters/ParameterIds.h"

namespace
{
    namespace Suffix = ParameterIds::EffectSuffix;

    constexpr int inset = 10;
    constexpr int typeLabelHeight = 20;
    constexpr int typeBoxHeight = 28;
}

DistortionUI::DistortionUI (juce::AudioProcessorValueTreeState& treeToUse, const juce::String& slotPrefix,
                            ModMatrix& matrix)
    : FxUIBase (treeToUse, slotPrefix),
      drive (tree, matrix, parameterId (Suffix::distortionDrive), "Drive"),
      tone (tree, matrix, parameterId (Suffix::distortionTone), "Tone"),
      output (tree, matrix, parameterId (Suffix::distortionOutput), "Output")
{
    typeLabel.setText ("Type", juce::dontSendNotification);
    typeLabel.setJustificationType (juce::Justification::centred);
    typeLabel.setFont (captionFont());
    addAndMakeVisible (typeLabel);

    // In the order of the distortion curves' choice list, item IDs from 1.
    typeBox.addItemList ({ "Tanh", "Atan", "Hard Clip", "Foldback" }, 1);
    addAndMakeVisible (typeBox);
    // The attachment shows choice index i as item ID i + 1, so the items must be listed first and
    // in the parameter's order. For example, choice 2 selects "Hard Clip".
    typeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        tree, parameterId (Suffix::distortionType), typeBox);

    for (auto* knob : { &drive, &tone, &output })
        addKnob (*knob, *this);
}

void DistortionUI::resized()
{
    auto area = getLocalBounds().reduced (inset);
    // One quarter of the inset width is used both for the type column and for each knob column.
    // For example, 400 inner pixels give four columns of 100.
    const auto columnWidth = area.getWidth() / 4;

    auto typeColumn = area.removeFromLeft (columnWidth);
    // The label (20 pixels) and the box (28 pixels) are stacked at the top of the type column, and
    // the rest of that column stays empty.
    typeLabel.setBounds (typeColumn.removeFromTop (typeLabelHeight));
    typeBox.setBounds (typeColumn.removeFromTop (typeBoxHeight));

    layoutKnobRow (area, columnWidth, { &drive, &tone, &output });
}
