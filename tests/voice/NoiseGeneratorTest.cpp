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

// Skipping draws must leave the generator exactly where drawing them would have: the voice
// bank jumps over the modulating noise nobody hears and draws on from there later.
TEST (NoiseGenerator, SkippingDrawsLandsWhereDrawingThemWould)
{
    for (const juce::int64 seed : { juce::int64 (0), juce::int64 (1234), juce::int64 (-77),
                                    std::numeric_limits<juce::int64>::max(), std::numeric_limits<juce::int64>::min() })
    {
        for (const juce::uint64 count : { 0ull, 1ull, 2ull, 3ull, 31ull, 32ull, 1000ull, 48000ull * 60 })
        {
            NoiseGenerator drawn, skipped;
            drawn.setSeed (seed);
            skipped.setSeed (seed);

            for (juce::uint64 i = 0; i < count; ++i)
                drawn.nextFloat();
            skipped.skip (count);

            ASSERT_EQ (skipped.getSeed(), drawn.getSeed()) << "seed " << seed << ", " << count << " draws";
            ASSERT_EQ (skipped.nextFloat(), drawn.nextFloat()) << "seed " << seed << ", " << count << " draws";
        }
    }
}
