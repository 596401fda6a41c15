/*
 * Builds the reverb's three modulatable knobs and its freeze toggle, each bound to its slot
 * parameter. The knobs are laid out in quarter-width cells, with the switch centred in the area
 * that follows.
 */
#include "editor/ReverbUI.h"

#include "parameters/ParameterIds.h"

namespace
{
    namespace Suffix = ParameterIds::EffectSuffix;

    constexpr int inset = 10;
    constexpr int switchInset = 5;
    constexpr int switchHeight = 30;
}

ReverbUI::ReverbUI (juce::AudioProcessorValueTreeState& treeToUse, const juce::String& slotPrefix, ModMatrix& matrix)
    : FxUIBase (treeToUse, slotPrefix),
      size (tree, matrix, parameterId (Suffix::reverbSize), "Size"),
      damping (tree, matrix, parameterId (Suffix::reverbDamping), "Damp"),
      width (tree, matrix, parameterId (Suffix::reverbWidth), "Width")
{
    for (auto* knob : { &size, &damping, &width })
        addKnob (*knob, *this);

    addAndMakeVisible (freezeButton);
    freezeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        tree, parameterId (Suffix::reverbFreeze), freezeButton);
}

void ReverbUI::resized()
{
    auto area = getLocalBounds().reduced (inset);
    // Each cell is a quarter of the inner width: 300 inner pixels give 75 per knob.
    layoutKnobsInCells (area, area.getWidth() / 4, { &size, &damping, &width });

    const auto switchArea = area.reduced (switchInset);
    // The switch is the area less 5 pixels each side, clipped to 30 pixels high and centred
    // vertically.
    freezeButton.setBounds (switchArea.withSizeKeepingCentre (switchArea.getWidth(), switchHeight));
}
