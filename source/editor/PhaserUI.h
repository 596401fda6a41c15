#pragma once

#include "editor/FxUIBase.h"

// The phaser's controls: rate, depth, centre frequency and feedback knobs.
class PhaserUI : public FxUIBase
{
public:
    PhaserUI (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix);

    void resized() override;

    PlainLabelledKnob rate, depth, frequency, feedback;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhaserUI)
};
