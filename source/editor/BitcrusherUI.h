#pragma once

#include "editor/FxUIBase.h"

// The bit-crusher's controls: bit depth, downsampling and output knobs.
class BitcrusherUI : public FxUIBase
{
public:
    BitcrusherUI (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix);

    void resized() override;

    PlainLabelledKnob bits, crush, output;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BitcrusherUI)
};
