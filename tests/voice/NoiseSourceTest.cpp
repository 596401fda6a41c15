/*
 * Checks NoiseSource, which turns a level in decibels into a linear gain and a colour into a
 * spectral tilt. Levels map through 10^(dB/20), and anything at or below -59.9 dB gives a gain of
 * exactly zero. Colour 0 is low-passed, 0.5 is white and uniform, and 1 is half the difference of
 * consecutive white samples; the tests measure these through the lag-one correlation of long
 * seeded renders. Equal seeds must repeat a sequence.
 */
#include "voice/NoiseSource.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    // Each call to next() moves the source on, so a second render continues the sequence rather
    // than repeating it.
    std::vector<float> render (NoiseSource& noise, int n)
    {
        std::vector<float> samples ((size_t) n);
        for (auto& s : samples)
            s = noise.next();
        return samples;
    }

    // Sample autocorrelation at lag one: the summed products of neighbouring deviations from the
    // mean, over the summed squared deviations. For d = (w[i] - w[i-1]) / 2 of white w, the
    // covariance of neighbours is -var(w)/4 and var(d) is var(w)/2, so the result is -0.5.
    double lagOneCorrelation (const std::vector<float>& x)
    {
        double mean = 0.0;
        for (float v : x)
            mean += v;
        mean /= (double) x.size();

        double numerator = 0.0, denominator = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            denominator += (x[i] - mean) * (x[i] - mean);
            if (i + 1 < x.size())
                numerator += (x[i] - mean) * (x[i + 1] - mean);
        }
        return numerator / denominator;
    }
}

struct GainCase
{
    float decibels;
    float gain;
};

class NoiseLevel : public ::testing::TestWithParam<GainCase> {};

// The expected gains follow 10^(dB/20): -6 dB gives 0.50118723 and -59.8 dB gives 0.0010232930.
// From -59.9 dB down, the gain is 0, not the formula's value. The colour passed in must come back
// unchanged.
TEST_P (NoiseLevel, DecibelsBecomeGainWithASilenceFloorAtMinus59Point9)
{
    NoiseSource noise (0.5f, 1.0f);
    noise.setColourAndLevel (0.3f, GetParam().decibels);

    EXPECT_FLOAT_EQ (noise.getGain(), GetParam().gain);
    EXPECT_FLOAT_EQ (noise.getColour(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P (Floor, NoiseLevel,
                          ::testing::Values (GainCase { 0.0f, 1.0f }, GainCase { -6.0f, 0.50118723f },
                                             GainCase { -59.8f, 0.0010232930f }, GainCase { -59.9f, 0.0f },
                                             GainCase { -60.0f, 0.0f }, GainCase { -70.0f, 0.0f }));

// With the gain at the floor, every sample must be an exact 0.0f, not merely a very small value.
TEST (NoiseLevel, SilentNoiseIsExactlyZero)
{
    NoiseSource noise (0.5f, 1.0f);
    noise.setColourAndLevel (0.2f, -59.9f);

    for (float s : render (noise, 1000))
        ASSERT_EQ (s, 0.0f);
}

struct ColourCase
{
    const char* name;
    float colour;
    double minCorrelation, maxCorrelation;
    double maxMagnitude;
};

class NoiseColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P (NoiseColour, NeighbouringSamplesCorrelateAsTheColourSays)
{
    // Dark noise may reach 3.5 in magnitude, while white and bright stay within the gain of 1.0.
    NoiseSource noise (GetParam().colour, 1.0f);
    noise.setSeed (1234);
    const auto samples = render (noise, 200000);

    const double r = lagOneCorrelation (samples);
    EXPECT_GT (r, GetParam().minCorrelation);
    EXPECT_LT (r, GetParam().maxCorrelation);

    for (float s : samples)
        ASSERT_LE (std::abs (s), GetParam().maxMagnitude);
}

INSTANTIATE_TEST_SUITE_P (
    Extremes, NoiseColour,
    ::testing::Values (ColourCase { "DarkIsLowPassed", 0.0f, 0.97, 1.0, 3.5 },
                       ColourCase { "WhiteIsUncorrelated", 0.5f, -0.01, 0.01, 1.0 },
                       ColourCase { "BrightIsTheHalvedDifference", 1.0f, -0.51, -0.49, 1.0 },
                       ColourCase { "BetweenDarkAndWhite", 0.25f, 0.05, 0.5, 2.0 },
                       ColourCase { "BetweenWhiteAndBright", 0.75f, -0.45, -0.05, 1.0 }),
    CaseName());

// At -6 dB the gain is about 0.501. Samples must lie in [-gain, gain), with a mean near 0 and a
// mean square near gain²/3.
TEST (NoiseColour, WhiteIsUniformInMinusOneToOneTimesTheGain)
{
    NoiseSource noise (0.5f, 1.0f);
    noise.setColourAndLevel (0.5f, -6.0f);
    const float gain = noise.getGain();
    const auto samples = render (noise, 100000);

    double sum = 0.0, sumOfSquares = 0.0;
    for (float s : samples)
    {
        ASSERT_GE (s, -gain);
        ASSERT_LT (s, gain);
        sum += s;
        sumOfSquares += (double) s * s;
    }
    EXPECT_NEAR (sum / 100000.0, 0.0, 0.01 * gain);
    EXPECT_NEAR (sumOfSquares / 100000.0, gain * gain / 3.0, 0.01 * gain * gain); // uniform variance
}

TEST (NoiseColour, BrightIsExactlyHalfTheDifferenceOfTheWhiteSamples)
{
    // Both sources use seed 99, so they draw the same white values. Bright must equal (w -
    // previous) * 0.5 exactly, with previous starting at 0 before the first sample.
    NoiseSource bright (1.0f, 1.0f), white (0.5f, 1.0f);
    bright.setSeed (99);
    white.setSeed (99);

    float previous = 0.0f;
    for (int i = 0; i < 1000; ++i)
    {
        const float w = white.next();
        ASSERT_EQ (bright.next(), (w - previous) * 0.5f) << "sample " << i;
        previous = w;
    }
}

// Source d is never seeded, so it must differ from the seeded render of a, just as seed 43 does.
TEST (NoiseSeed, SameSeedRepeatsTheSequenceAndUnseededSourcesDiffer)
{
    NoiseSource a (0.3f, 1.0f), b (0.3f, 1.0f), c (0.3f, 1.0f), d (0.3f, 1.0f);
    a.setSeed (42);
    b.setSeed (42);
    c.setSeed (43);

    const auto seeded = render (a, 512);
    EXPECT_EQ (seeded, render (b, 512));
    EXPECT_NE (seeded, render (c, 512));
    EXPECT_NE (seeded, render (d, 512));
}
