#pragma once

#include "editor/ModulatableSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ModMatrix;

// A modulatable knob, its caption and its parameter binding: the set-up that every panel's knobs
// share. The panel owns it, adds it with addTo() and places it from resized().
class LabelledKnob
{
public:
    // Binds the knob to the tree's parameter parameterId; a knob whose parameter is missing from
    // the tree stays unbound.
    LabelledKnob (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix,
                  const juce::String& parameterId, const juce::String& captionText);

    // Adds and shows knob and caption, with the panel as the parent of the value bubble (so the
    // bubble is not cut off by the knob's own small bounds).
    void addTo (juce::Component& panel);

    // The caption along the top of area, the knob centred in the rest at knobSize x knobSize or
    // less where the rest is smaller.
    void placeCaptionAbove (juce::Rectangle<int> area, int captionHeight, int knobSize);
    // The caption along the bottom of area, the knob over the rest.
    void placeCaptionBelow (juce::Rectangle<int> area, int captionHeight);

    // Greys or restores knob and caption together.
    void setEnabled (bool shouldBeEnabled);

    bool isBound() const noexcept { return attachment != nullptr; }

    ModulatableSlider knob;
    juce::Label caption;

private:
    // Declared after the knob, so it is destroyed before the control it binds.
    std::unique_ptr<juce::SliderParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE (LabelledKnob)
};
