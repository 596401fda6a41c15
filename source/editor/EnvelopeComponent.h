#pragma once

#include "editor/KnobWithCaption.h"
#include "visualisers/InteractiveEnvelopeDisplay.h"

#include <memory>

// One envelope's panel: its draggable graph over attack, decay, sustain and release knobs and
// the "ADR Mode" switch. Every panel's switch is the amplitude envelope's, so all three always
// agree.
class EnvelopeComponent : public juce::Component
{
public:
    // prefix: the amplitude envelope's or a modulation envelope's.
    EnvelopeComponent (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix);

    void resized() override;

private:
    const juce::String prefix;
    InteractiveEnvelopeDisplay envelopeGraph;
    PlainLabelledKnob attack, decay, sustain, release;
    juce::ToggleButton adrSwitch { "ADR Mode" };
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> adrAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeComponent)
};
