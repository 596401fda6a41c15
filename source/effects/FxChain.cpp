#include "effects/FxChain.h"

FxChain::FxChain (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix)
    : parameters (tree), modMatrix (matrix)
{
}

void FxChain::prepare (const juce::dsp::ProcessSpec&) {}

void FxChain::process (juce::AudioBuffer<float>&) {}
