/*
 * Walks every sample, channel by channel for a buffer, and stops at the first one that is not
 * finite, naming its position and value in the failure message; an empty buffer or vector
 * succeeds.
 */
#include "support/FiniteSamples.h"

#include <cmath>

::testing::AssertionResult allSamplesFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return ::testing::AssertionFailure() << "channel " << c << " sample " << i << " is " << buffer.getSample (c, i);

    return ::testing::AssertionSuccess();
}

::testing::AssertionResult allSamplesFinite (const std::vector<float>& samples)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (! std::isfinite (samples[i]))
            return ::testing::AssertionFailure() << "sample " << i << " is " << samples[i];

    return ::testing::AssertionSuccess();
}
