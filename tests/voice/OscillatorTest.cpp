/*
 * Tests OscillatorState. nextSample reads a wave at the stored phase plus an offset given in
 * cycles, then advances the phase by frequency / sampleRate, which is capped at 0.5. Width sets
 * the high fraction of the square and the peak position of the triangle, and sine, saw and inverse
 * saw ignore it. The band-limited output is compared with naive, uncorrected shapes on the same
 * phase sequence. A windowed FFT measures the energy folded back from above half the sample rate.
 */
#include "voice/OscillatorState.h"

#include "support/CaseName.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace
{
    // The increment is frequency / rate. For example, 48 Hz at 48 kHz gives 0.001 cycles per
    // sample.
    OscillatorState makeOscillator (double sampleRate, float frequency)
    {
        OscillatorState osc;
        osc.setSampleRate (sampleRate);
        osc.setFrequency (frequency);
        return osc;
    }
}

struct ShapeCase
{
    const char* name;
    OscillatorState::Wave wave;
    float width;
    float position; // read position in cycles, away from every corner
    float expected;
};

class OscillatorShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P (OscillatorShape, ReadsTheWaveAtThePhaseOffset)
{
    auto osc = makeOscillator (48000.0, 48.0f); // increment 0.001: corrections only near corners
    const auto& c = GetParam();

    // The first call reads at phase 0, so the value is the wave at the offset itself. Saw at 0.25
    // gives 2*0.25-1 = -0.5. Triangle at width 0.75 and 0.6 gives 2*0.6/0.75-1 = 0.6, and at 0.875
    // it gives 1-2*0.125/0.25 = 0.
    EXPECT_NEAR (osc.nextSample (c.wave, c.width, c.position), c.expected, 1.0e-6f);
}

// Offsets 3.25 and -0.75 both wrap to 0.25. Wave index 7 is outside the named waves and must give
// silence.
INSTANTIATE_TEST_SUITE_P (
    Waves, OscillatorShape,
    ::testing::Values (
        ShapeCase { "SineQuarter", OscillatorState::Wave::sine, 0.5f, 0.25f, 1.0f },
        ShapeCase { "SineEighth", OscillatorState::Wave::sine, 0.9f, 0.125f, 0.70710678f },
        ShapeCase { "SawQuarter", OscillatorState::Wave::saw, 0.5f, 0.25f, -0.5f },
        ShapeCase { "SawIgnoresWidth", OscillatorState::Wave::saw, 0.9f, 0.75f, 0.5f },
        ShapeCase { "InvSawQuarter", OscillatorState::Wave::inverseSaw, 0.5f, 0.25f, 0.5f },
        ShapeCase { "SquareFirstHalf", OscillatorState::Wave::square, 0.5f, 0.25f, 1.0f },
        ShapeCase { "SquareSecondHalf", OscillatorState::Wave::square, 0.5f, 0.75f, -1.0f },
        ShapeCase { "NarrowSquareStillHigh", OscillatorState::Wave::square, 0.975f, 0.96f, 1.0f },
        ShapeCase { "NarrowSquareLow", OscillatorState::Wave::square, 0.975f, 0.99f, -1.0f },
        ShapeCase { "TriangleRising", OscillatorState::Wave::triangle, 0.5f, 0.4f, 0.6f },
        ShapeCase { "TriangleFalling", OscillatorState::Wave::triangle, 0.5f, 0.75f, 0.0f },
        ShapeCase { "WideTriangleRising", OscillatorState::Wave::triangle, 0.75f, 0.6f, 0.6f },
        ShapeCase { "WideTriangleFalling", OscillatorState::Wave::triangle, 0.75f, 0.875f, 0.0f },
        ShapeCase { "OffsetWrapsAround", OscillatorState::Wave::saw, 0.5f, 3.25f, -0.5f },
        ShapeCase { "NegativeOffsetWraps", OscillatorState::Wave::saw, 0.5f, -0.75f, -0.5f },
        ShapeCase { "UnknownWaveIsSilent", ParameterChoices::fromIndex<OscillatorState::Wave> (7), 0.5f, 0.25f, 0.0f }),
    CaseName());

// 480 Hz at 48 kHz is 0.01 cycles per sample, so five calls leave a phase of 0.05 whatever offsets
// were passed.
TEST (Oscillator, PhaseOffsetDoesNotMoveTheStoredPhase)
{
    auto osc = makeOscillator (48000.0, 480.0f);
    for (int i = 0; i < 5; ++i)
        osc.nextSample (OscillatorState::Wave::sine, 0.5f, 0.37f * (float) i);

    EXPECT_NEAR (osc.getPhase(), 0.05f, 1.0e-6f);
}

TEST (Oscillator, FrequencyAboveNyquistRunsAtExactlyHalfTheSampleRate)
{
    struct Case { double rate; float frequency; float increment; };
    // 30000 Hz and 22050 Hz at 44.1 kHz, and 20000 Hz at 22.05 kHz, are all held to 0.5. Below the
    // cap the ratio is exact: 12000/48000 = 0.25 and 24000/192000 = 0.125.
    const Case cases[] = { { 44100.0, 30000.0f, 0.5f }, { 44100.0, 22050.0f, 0.5f }, { 22050.0, 20000.0f, 0.5f },
                           { 48000.0, 12000.0f, 0.25f }, { 192000.0, 24000.0f, 0.125f } };

    for (const auto& c : cases)
        EXPECT_EQ (makeOscillator (c.rate, c.frequency).getIncrement(), c.increment) << c.frequency << " Hz at " << c.rate;
}

namespace
{
    // Renders one period of a low wave (many samples per cycle) and returns the samples.
    std::vector<float> onePeriod (OscillatorState::Wave wave, float width)
    {
        auto osc = makeOscillator (48000.0, 100.0f); // 480 samples per cycle
        std::vector<float> samples (480);
        for (auto& s : samples)
            s = osc.nextSample (wave, width, 0.0f);
        return samples;
    }
}

TEST (OscillatorWidth, SquareIsHighForTheWidthFractionOfTheCycle)
{
    for (const float width : { 0.5f, 0.7f, 0.975f })
    {
        const auto samples = onePeriod (OscillatorState::Wave::square, width);
        const auto high = std::count_if (samples.begin(), samples.end(), [] (float s) { return s > 0.0f; });
        // The tolerance of 1.5/480 allows about one and a half samples of rounding at the two
        // edges.
        EXPECT_NEAR ((double) high / (double) samples.size(), width, 1.5 / 480.0) << "width " << width;
    }

    const auto symmetric = onePeriod (OscillatorState::Wave::square, 0.5f);
    // A square at width 0.5 spends equal time at +1 and -1, so one full period sums to about zero.
    EXPECT_NEAR (std::accumulate (symmetric.begin(), symmetric.end(), 0.0), 0.0, 1.0e-3);
}

TEST (OscillatorWidth, TrianglePeakMovesWithTheWidthAndHalfWidthIsSymmetric)
{
    for (const float width : { 0.5f, 0.8f })
    {
        const auto samples = onePeriod (OscillatorState::Wave::triangle, width);
        // The peak sample's index over 480 must sit within two samples of width * 480. For
        // example, width 0.8 puts it near sample 384.
        const auto peak = std::max_element (samples.begin(), samples.end()) - samples.begin();
        EXPECT_NEAR ((double) peak / 480.0, width, 2.0 / 480.0) << "width " << width;
        EXPECT_NEAR (*std::min_element (samples.begin(), samples.end()), -1.0f, 0.02f);
        EXPECT_NEAR (samples[(size_t) peak], 1.0f, 0.02f);
    }

    const auto symmetric = onePeriod (OscillatorState::Wave::triangle, 0.5f);
    // Sample i must match sample 480 - i, which is the mirror about the half cycle.
    for (size_t i = 1; i < 240; ++i)
        EXPECT_NEAR (symmetric[i], symmetric[480 - i], 1.0e-4f) << "sample " << i;
}

TEST (OscillatorWidth, SineSawAndInvSawIgnoreTheWidth)
{
    // The vectors must match exactly, not just nearly.
    for (const auto wave : { OscillatorState::Wave::sine, OscillatorState::Wave::saw, OscillatorState::Wave::inverseSaw })
        EXPECT_EQ (onePeriod (wave, 0.5f), onePeriod (wave, 0.9f)) << "wave " << ParameterChoices::indexOf (wave);
}

// Energy that lands outside the true harmonics of a 5 kHz tone at 44.1 kHz, through a
// Blackman-Harris window: everything folded back from above half the sample rate.
namespace
{
    constexpr double aliasRate = 44100.0;
    constexpr float aliasFrequency = 5000.0f;
    constexpr int fftOrder = 15;
    // fftSize is 32768, so each bin is 44100 / 32768, about 1.35 Hz.
    constexpr int fftSize = 1 << fftOrder;

    // The samples fill the first fftSize entries of a buffer twice that size, because the
    // magnitude-only transform works in place over 2 * fftSize floats. The window is applied
    // without normalisation. The loop sums squared magnitudes from bin 8 up to half the rate,
    // skipping any bin within 8 bins of a multiple of 5 kHz. Bin 3000, near 4038 Hz, lies about
    // 962 Hz from 5 kHz and is counted.
    double aliasedEnergy (const std::function<float (OscillatorState&)>& nextSample)
    {
        auto osc = makeOscillator (aliasRate, aliasFrequency);
        std::vector<float> data (2 * fftSize, 0.0f);
        for (int i = 0; i < fftSize; ++i)
            data[(size_t) i] = nextSample (osc);

        juce::dsp::WindowingFunction<float> window ((size_t) fftSize, juce::dsp::WindowingFunction<float>::blackmanHarris, false);
        window.multiplyWithWindowingTable (data.data(), (size_t) fftSize);
        juce::dsp::FFT (fftOrder).performFrequencyOnlyForwardTransform (data.data());

        const double binHz = aliasRate / fftSize;
        double aliased = 0.0;
        for (int bin = 8; bin < fftSize / 2; ++bin)
        {
            const double hz = bin * binHz;
            const double nearestHarmonic = std::round (hz / aliasFrequency) * aliasFrequency;
            if (std::abs (hz - nearestHarmonic) > 8.0 * binHz)
                aliased += (double) data[(size_t) bin] * data[(size_t) bin];
        }
        return aliased;
    }

    // Unfiltered shapes at phase t in [0, 1). Any wave not listed falls into the triangle branch.
    float naiveWave (OscillatorState::Wave wave, float width, float t)
    {
        switch (wave)
        {
            case OscillatorState::Wave::saw:        return 2.0f * t - 1.0f;
            case OscillatorState::Wave::inverseSaw: return 1.0f - 2.0f * t;
            case OscillatorState::Wave::square:     return t < width ? 1.0f : -1.0f;
            case OscillatorState::Wave::sine:       return std::sin (juce::MathConstants<float>::twoPi * t);
            case OscillatorState::Wave::triangle:
            default:                                return t < width ? 2.0f * t / width - 1.0f : 1.0f - 2.0f * (t - width) / (1.0f - width);
        }
    }
}

struct AliasCase
{
    const char* name;
    OscillatorState::Wave wave;
    float width;
    double maxRatio; // band-limited aliased energy / naive aliased energy
};

class OscillatorAliasing : public ::testing::TestWithParam<AliasCase> {};

TEST_P (OscillatorAliasing, FoldsBackFarLessEnergyThanTheNaiveWave)
{
    const auto& c = GetParam();
    // The band-limited side uses offset 0, so both sides read the same phase sequence from a fresh
    // oscillator.
    const double bandLimited = aliasedEnergy ([&] (OscillatorState& osc) { return osc.nextSample (c.wave, c.width, 0.0f); });
    const double naive = aliasedEnergy ([&] (OscillatorState& osc)
    {
        // The lambda reads the phase before advancing it, matching the order nextSample uses, so
        // sample n of both renders is at the same phase.
        const float value = naiveWave (c.wave, c.width, osc.getPhase());
        osc.advance();
        return value;
    });

    // The naive energy must be positive, or the ratio below would mean nothing.
    ASSERT_GT (naive, 0.0);
    EXPECT_LT (bandLimited / naive, c.maxRatio) << "ratio " << bandLimited / naive;
}

// Triangles get the looser limit of 0.15, while saw, inverse saw and square must stay under 0.05.
INSTANTIATE_TEST_SUITE_P (
    At5kHz, OscillatorAliasing,
    ::testing::Values (AliasCase { "Saw", OscillatorState::Wave::saw, 0.5f, 0.05 },
                       AliasCase { "InvSaw", OscillatorState::Wave::inverseSaw, 0.5f, 0.05 },
                       AliasCase { "Square", OscillatorState::Wave::square, 0.5f, 0.05 },
                       AliasCase { "NarrowSquare", OscillatorState::Wave::square, 0.9f, 0.05 },
                       AliasCase { "Triangle", OscillatorState::Wave::triangle, 0.5f, 0.15 },
                       AliasCase { "SkewedTriangle", OscillatorState::Wave::triangle, 0.8f, 0.15 }),
    CaseName());
