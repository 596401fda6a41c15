/*
 * Reads the depth, hold and gain parameters at the start of each block, then quantises and
 * sample-holds up to two channels in place. Each channel keeps its held value and a fractional
 * counter that persists across blocks until `reset`.
 */
#include "effects/BitcrusherFx.h"

#include "parameters/ParameterIds.h"

#include <cmath>

BitcrusherFx::BitcrusherFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix)
    : depthParameter (tree, prefix + ParameterIds::EffectSuffix::bitDepth),
      holdParameter (tree, prefix + ParameterIds::EffectSuffix::bitDownsample),
      gainParameter (tree, prefix + ParameterIds::EffectSuffix::bitOutput)
{
}

void BitcrusherFx::prepare (const juce::dsp::ProcessSpec&)
{
    // The spec is not used; preparing only clears the held values and counters.
    reset();
}

void BitcrusherFx::reset()
{
    channels.fill ({});
}

void BitcrusherFx::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const float depth = depthParameter.raw();
    const float hold = holdParameter.raw();
    const float gain = gainParameter.raw();
    // Depth 4 gives 8 levels and a step of 0.125, so a sample of 0.3 becomes round(2.4) × 0.125 =
    // 0.25.
    const float levels = std::pow (2.0f, depth - 1.0f);
    const float step = 1.0f / levels;

    auto& block = context.getOutputBlock();
    // Channels beyond the second are left unprocessed.
    const auto numChannels = juce::jmin (block.getNumChannels(), static_cast<size_t> (maxChannels));

    for (size_t c = 0; c < numChannels; ++c)
    {
        auto* samples = block.getChannelPointer (c);
        auto& state = channels[c];

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            state.counter += 1.0f;
            // With hold 2.5 the counter reaches 3, captures and keeps 0.5, then captures again at
            // 2.5. Captures therefore alternate three and two samples apart. A hold of 1 or less
            // captures every sample.
            if (state.counter >= hold)
            {
                state.held = std::round (levels * samples[i]) * step; // std::round rounds halves away from zero
                state.counter -= hold;
            }
            samples[i] = state.held * gain;
        }
    }
}
