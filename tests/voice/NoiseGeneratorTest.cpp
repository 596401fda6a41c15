#include "voice/NoiseGenerator.h"

#include <gtest/gtest.h>

// The inline generator must draw exactly juce::Random's numbers: seeded renders and the stored
// reference renders depend on it.
TEST (NoiseGenerator, DrawsTheSameSequenceAsJuceRandom)
{
    for (const juce::int64 seed : { juce::int64 (0), juce::int64 (1), juce::int64 (1234), juce::int64 (-77),
                                    std::numeric_limits<juce::int64>::max(), std::numeric_limits<juce::int64>::min() })
    {
        juce::Random reference (seed);
        NoiseGenerator generator;
        generator.setSeed (seed);

        for (int i = 0; i < 10000; ++i)
            ASSERT_EQ (generator.nextFloat(), reference.nextFloat()) << "seed " << seed << ", draw " << i;
    }
}

TEST (NoiseGenerator, UnseededGeneratorsDiffer)
{
    NoiseGenerator first, second;
    int equalDraws = 0;
    for (int i = 0; i < 100; ++i)
        equalDraws += first.nextFloat() == second.nextFloat() ? 1 : 0;

    EXPECT_LT (equalDraws, 5);
}
