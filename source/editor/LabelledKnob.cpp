/*
 * Sets up a modulatable knob with a centred caption and binds it to its parameter. The other
 * methods add both to a panel and place them with the caption above or below the knob.
 */
#include "editor/LabelledKnob.h"

namespace
{
    constexpr int valueBubbleTimeoutMs = 2000;
}

LabelledKnob::LabelledKnob (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix,
                            const juce::String& parameterId, const juce::String& captionText)
    : knob (matrix, parameterId)
{
    caption.setText (captionText, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);

    // A parameter id missing from the tree leaves the knob without an attachment.
    if (auto* parameter = tree.getParameter (parameterId))
        attachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, knob, tree.undoManager);
}

void LabelledKnob::addTo (juce::Component& panel)
{
    // The value bubble's parent is the panel, so the knob's small bounds don't clip it; it hides
    // after 2000 ms.
    knob.setPopupDisplayEnabled (true, true, &panel, valueBubbleTimeoutMs);
    panel.addAndMakeVisible (knob);
    panel.addAndMakeVisible (caption);
}

void LabelledKnob::placeCaptionAbove (juce::Rectangle<int> area, int captionHeight, int knobSize)
{
    caption.setBounds (area.removeFromTop (captionHeight));
    // knobSize caps each side: 40 in a 60 x 30 rest gives a 40 x 30 knob, centred.
    knob.setBounds (area.withSizeKeepingCentre (juce::jmin (knobSize, area.getWidth()),
                                                juce::jmin (knobSize, area.getHeight())));
}

void LabelledKnob::placeCaptionBelow (juce::Rectangle<int> area, int captionHeight)
{
    caption.setBounds (area.removeFromBottom (captionHeight));
    knob.setBounds (area);
}

void LabelledKnob::setEnabled (bool shouldBeEnabled)
{
    knob.setEnabled (shouldBeEnabled);
    caption.setEnabled (shouldBeEnabled);
}
