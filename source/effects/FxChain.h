#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

class ModMatrix;

// The effect section: three series slots and an auxiliary bus of three slots fed by a send.
class FxChain
{
public:
    FxChain (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void process (juce::AudioBuffer<float>& buffer);

private:
    juce::AudioProcessorValueTreeState& parameters;
    ModMatrix& modMatrix;
};
