#pragma once

#include <juce_dsp/juce_dsp.h>

// Runs a JUCE DSP effect over a block without exceeding what the effect was prepared for:
// channels beyond the prepared count are left unchanged and a block longer than the prepared
// maximum is processed in pieces. Before prepare nothing is processed.
class PreparedBlockRunner
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept
    {
        numChannels = spec.numChannels;
        maximumBlockSize = spec.maximumBlockSize;
    }

    template <typename Effect>
    void run (Effect& effect, const juce::dsp::ProcessContextReplacing<float>& context) const
    {
        auto& block = context.getOutputBlock();
        const auto channels = juce::jmin (block.getNumChannels(), static_cast<size_t> (numChannels));
        if (channels == 0 || maximumBlockSize == 0)
            return;

        auto usable = block.getSubsetChannelBlock (0, channels);
        for (size_t start = 0; start < usable.getNumSamples(); start += maximumBlockSize)
        {
            auto piece = usable.getSubBlock (start, juce::jmin (static_cast<size_t> (maximumBlockSize),
                                                                usable.getNumSamples() - start));
            effect.process (juce::dsp::ProcessContextReplacing<float> (piece));
        }
    }

private:
    juce::uint32 numChannels = 0;
    juce::uint32 maximumBlockSize = 0;
};
