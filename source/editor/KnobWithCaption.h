#pragma once

#include "editor/FineDragSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>
#include <memory>
#include <utility>

// A rotary knob, its caption and its parameter binding: the set-up that every panel's knobs
// share, whether the knob is a modulation destination or not. The panel owns it, adds it with
// addTo() and places it from resized().
template <typename Knob>
class KnobWithCaption
{
public:
    static constexpr int valueBubbleTimeoutMs = 2000;
    static constexpr int fillTheRest = std::numeric_limits<int>::max();

    // Binds the knob to the tree's parameter parameterId; a knob whose parameter is missing from
    // the tree stays unbound. knobArguments go to the knob's constructor.
    template <typename... KnobArguments>
    KnobWithCaption (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId,
                     const juce::String& captionText, KnobArguments&&... knobArguments)
        : knob (std::forward<KnobArguments> (knobArguments)...)
    {
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        caption.setText (captionText, juce::dontSendNotification);
        caption.setJustificationType (juce::Justification::centred);

        if (auto* parameter = tree.getParameter (parameterId))
            attachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, knob, tree.undoManager);
    }

    // Adds and shows knob and caption, with the panel as the parent of the value bubble (so the
    // bubble is not cut off by the knob's own small bounds).
    void addTo (juce::Component& panel)
    {
        knob.setPopupDisplayEnabled (true, true, &panel, valueBubbleTimeoutMs);
        panel.addAndMakeVisible (knob);
        panel.addAndMakeVisible (caption);
    }

    // The caption along the top of area, the knob centred in the rest at knobSize x knobSize or
    // less where the rest is smaller (by default the whole rest).
    void placeCaptionAbove (juce::Rectangle<int> area, int captionHeight, int knobSize = fillTheRest)
    {
        caption.setBounds (area.removeFromTop (captionHeight));
        knob.setBounds (area.withSizeKeepingCentre (juce::jmin (knobSize, area.getWidth()),
                                                    juce::jmin (knobSize, area.getHeight())));
    }

    // The caption along the bottom of area, the knob over the rest.
    void placeCaptionBelow (juce::Rectangle<int> area, int captionHeight)
    {
        caption.setBounds (area.removeFromBottom (captionHeight));
        knob.setBounds (area);
    }

    // Greys or restores knob and caption together.
    void setEnabled (bool shouldBeEnabled)
    {
        knob.setEnabled (shouldBeEnabled);
        caption.setEnabled (shouldBeEnabled);
    }

    bool isBound() const noexcept { return attachment != nullptr; }

    Knob knob;
    juce::Label caption;

private:
    // Declared after the knob, so it is destroyed before the control it binds.
    std::unique_ptr<juce::SliderParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE (KnobWithCaption)
};

// The knob of a parameter that is no modulation destination: no route rings, no route menu.
using PlainLabelledKnob = KnobWithCaption<FineDragSlider>;
