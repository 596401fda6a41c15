#pragma once

#include "editor/FxUIBase.h"

// The chorus's controls: rate, depth, delay and feedback knobs.
class ChorusUI : public FxUIBase
{
public:
    ChorusUI (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix);

    void resized() override;

    PlainLabelledKnob rate, depth, delay, feedback;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChorusUI)
};
