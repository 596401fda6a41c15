/*
 * Provides inline helpers for the effect tests: seeded noise, impulses, peak and difference
 * measurements, and a loop that hands out a buffer in blocks. Noise is deterministic for a given
 * seed, so two calls with the same arguments give identical buffers and renders can be compared
 * exactly.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <functional>

// Signals and measurements shared by the effect tests.
namespace TestSignals
{
    inline juce::AudioBuffer<float> noise (int numChannels, int numSamples, float amplitude = 0.5f, int seed = 1)
    {
        juce::Random random (seed);
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
        return buffer;
    }

    inline juce::AudioBuffer<float> impulse (int numChannels, int numSamples, std::initializer_list<float> heights)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        buffer.clear();
        int c = 0;
        // Heights go to sample 0 of channels 0, 1 and so on. Heights beyond the channel count are
        // ignored.
        for (auto height : heights)
            if (c < numChannels)
                buffer.setSample (c++, 0, height);
        return buffer;
    }

    inline float peak (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
    {
        // Length is cut at the end of the buffer, so a window running past it only measures up to
        // the last sample.
        return buffer.getMagnitude (channel, start, juce::jmin (length, buffer.getNumSamples() - start));
    }

    inline float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        float largest = 0.0f;
        // Compares only the channels and samples both buffers share, so differing sizes do not
        // fail by themselves.
        for (int c = 0; c < juce::jmin (a.getNumChannels(), b.getNumChannels()); ++c)
            for (int i = 0; i < juce::jmin (a.getNumSamples(), b.getNumSamples()); ++i)
                largest = juce::jmax (largest, std::abs (a.getSample (c, i) - b.getSample (c, i)));
        return largest;
    }

    // Hands consecutive blocks of blockSize samples (all channels) of the buffer to process.
    inline void inBlocks (juce::AudioBuffer<float>& buffer, int blockSize,
                          const std::function<void (const juce::dsp::ProcessContextReplacing<float>&)>& process)
    {
        juce::dsp::AudioBlock<float> whole (buffer);
        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            // The last block is shorter when the length is not a multiple of blockSize. For
            // example, 600 samples in 256-sample blocks gives blocks of 256, 256 and 88.
            auto block = whole.getSubBlock ((size_t) start, (size_t) juce::jmin (blockSize, buffer.getNumSamples() - start));
            process (juce::dsp::ProcessContextReplacing<float> (block));
        }
    }
}
