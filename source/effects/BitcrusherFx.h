#pragma once

#include "effects/FxProcessorBase.h"

#include <array>

// Quantises the first two channels to a (fractional) bit depth and holds each captured value
// for a (fractional) number of samples, then applies an output gain. The hold pattern carries
// on across blocks.
class BitcrusherFx : public FxProcessorBase
{
public:
    BitcrusherFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

private:
    struct ChannelState
    {
        float held = 0.0f;
        float counter = 0.0f;
    };

    static constexpr int maxChannels = 2;

    ParameterHandle depthParameter, holdParameter, gainParameter;
    std::array<ChannelState, maxChannels> channels;
};
