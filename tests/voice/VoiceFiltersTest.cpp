/*
 * Checks the two-filter stage of a voice by feeding fixed engine samples through `VoiceFilters`
 * and comparing the stereo output with hand-worked sums, pan glide timing, per-type gains of a
 * filtered sine and the cutoff clamp at low sample rates. Every test builds its settings from
 * `bothOff`, and `settledFilters` applies them before `prepare`. The expected values show a linear
 * pan: pan p gives (1 - p) / 2 of a filter's output to the left and (1 + p) / 2 to the right.
 */
#include "voice/VoiceFilters.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    using Type = ParameterChoices::FilterType;

    // Bypassed filters in parallel routing at 0.8 volume and centred; with both engine mixes at 0
    // the cases show both engines feeding filter 1 only, so filter 2 starts silent.
    FilterSettings bothOff()
    {
        FilterSettings s;
        s.engineFilterMix = { 0.0f, 0.0f };
        s.routingMix = 0.0f;
        s.volume = { 0.8f, 0.8f };
        s.pan = { 0.0f, 0.0f };
        s.on = { false, false };
        return s;
    }

    // Settings in place before prepare, so the pans do not ramp.
    VoiceFilters settledFilters (const FilterSettings& s, double sampleRate = 48000.0)
    {
        VoiceFilters filters;
        filters.setSettings (s);
        filters.prepare (sampleRate);
        return filters;
    }
}

struct RoutingCase
{
    const char* name;
    // Per engine, the share sent straight to filter 2; the rest goes to filter 1.
    std::array<float, 2> engineMix;
    // Fraction of filter 1's output, after its volume, fed into filter 2 instead of the output.
    float routing;
    std::array<float, 2> volume, pan;
    float left, right; // for engine 1 = 0.6, engine 2 = -0.2, worked out by hand
};

class FilterRouting : public ::testing::TestWithParam<RoutingCase> {};

TEST_P (FilterRouting, FiltersOffGiveTheHandComputedMix)
{
    const auto& c = GetParam();
    auto s = bothOff();
    s.engineFilterMix = c.engineMix;
    s.routingMix = c.routing;
    s.volume = c.volume;
    s.pan = c.pan;
    auto filters = settledFilters (s);

    const auto out = filters.process (0.6f, -0.2f);
    EXPECT_NEAR (out.left, c.left, 1.0e-6f);
    EXPECT_NEAR (out.right, c.right, 1.0e-6f);
}

INSTANTIATE_TEST_SUITE_P (
    HandComputed, FilterRouting,
    ::testing::Values (
        RoutingCase { "ParallelCentredIsPointFourOfTheSum", { 0.0f, 0.0f }, 0.0f, { 0.8f, 0.8f }, { 0.0f, 0.0f }, 0.16f, 0.16f },
        RoutingCase { "SerialReachesOutputOnlyThroughFilter2", { 0.0f, 0.0f }, 1.0f, { 0.5f, 0.8f }, { -1.0f, 1.0f }, 0.0f, 0.16f },
        RoutingCase { "Filter1HardLeft", { 0.0f, 0.0f }, 0.0f, { 1.0f, 0.8f }, { -1.0f, 0.0f }, 0.4f, 0.0f },
        RoutingCase { "Engine1MixOneGoesDirectToFilter2", { 1.0f, 0.0f }, 0.0f, { 0.8f, 0.5f }, { 0.0f, 0.6f }, -0.02f, 0.16f },
        RoutingCase { "PartialMixesAndHalfRouting", { 0.25f, 0.5f }, 0.5f, { 0.6f, 0.9f }, { -0.5f, 0.5f }, 0.113625f, 0.130875f }),
    CaseName());

TEST (FilterRouting, PanGlidesOverTwentyMillisecondsWhileVolumeActsAtOnce)
{
    auto s = bothOff();
    s.volume = { 1.0f, 0.0f };
    auto filters = settledFilters (s);

    s.pan = { 1.0f, 0.0f };
    s.volume = { 0.5f, 0.0f };
    filters.setSettings (s);

    // Filter 1 carries 0.5 x (0.6 - 0.2) = 0.2; its pan moves from the centre to the right.
    const auto first = filters.process (0.6f, -0.2f);
    EXPECT_NEAR (first.left + first.right, 0.2f, 1.0e-6f) << "new volume at once";
    // At 48 kHz, 20 ms is 960 samples, so the first sample moves the pan 1/960 of the way from 0
    // to 1 and the right share is 0.5 + 0.5 / 960.
    EXPECT_NEAR (first.right, 0.2f * (0.5f + 0.5f / 960.0f), 1.0e-6f);

    // 478 more calls make the next one the 480th sample, where the pan is 0.5 and the right share
    // 0.75.
    for (int i = 1; i < 479; ++i)
        filters.process (0.6f, -0.2f);
    const auto halfway = filters.process (0.6f, -0.2f);
    EXPECT_NEAR (halfway.right, 0.2f * 0.75f, 1.0e-5f);

    // 479 more calls make the next one the 960th sample, where the glide ends hard right.
    for (int i = 480; i < 959; ++i)
        filters.process (0.6f, -0.2f);
    const auto done = filters.process (0.6f, -0.2f);
    EXPECT_EQ (done.left, 0.0f);
    EXPECT_NEAR (done.right, 0.2f, 1.0e-6f);
}

namespace
{
    // Gain of filter 1 alone (hard left, full volume) for a sine at the given frequency.
    float filterGain (Type type, float cutoff, float frequency, double sampleRate = 48000.0)
    {
        auto s = bothOff();
        s.on = { true, false };
        s.type = { type, Type::lowpass };
        s.cutoff = { cutoff, 20000.0f };
        s.resonance = { 0.707f, 0.707f };
        s.volume = { 1.0f, 0.0f };
        s.pan = { -1.0f, 0.0f };
        auto filters = settledFilters (s, sampleRate);

        // One second of samples; only the second half is measured, so the filter's start-up
        // transient is left out.
        const int n = (int) sampleRate;
        double inEnergy = 0.0, outEnergy = 0.0;
        for (int i = 0; i < n; ++i)
        {
            const float x = std::sin (2.0f * juce::MathConstants<float>::pi * frequency * (float) i / (float) sampleRate);
            const float y = filters.process (x, 0.0f).left;
            if (i >= n / 2)
            {
                inEnergy += (double) x * x;
                outEnergy += (double) y * y;
            }
        }
        // The RMS ratio, so 1 means unchanged and 0.707 means about -3 dB.
        return (float) std::sqrt (outEnergy / inEnergy);
    }
}

struct TypeCase
{
    const char* name;
    Type type;
    float frequency;
    float minGain, maxGain;
};

class FilterType : public ::testing::TestWithParam<TypeCase> {};

TEST_P (FilterType, TypeIndexSelectsLowHighOrBandPass)
{
    const auto& c = GetParam();
    // Test tones at 100 Hz and 10 kHz sit a decade either side of the 1 kHz cutoff.
    const float gain = filterGain (c.type, 1000.0f, c.frequency);
    EXPECT_GE (gain, c.minGain);
    EXPECT_LE (gain, c.maxGain);
}

INSTANTIATE_TEST_SUITE_P (
    CutoffAt1kHz, FilterType,
    ::testing::Values (TypeCase { "LowPassKeepsLows", Type::lowpass, 100.0f, 0.98f, 1.02f },
                       TypeCase { "LowPassCutsHighs", Type::lowpass, 10000.0f, 0.0f, 0.015f },
                       TypeCase { "HighPassCutsLows", Type::highpass, 100.0f, 0.0f, 0.015f },
                       TypeCase { "HighPassKeepsHighs", Type::highpass, 10000.0f, 0.98f, 1.02f },
                       TypeCase { "BandPassCutsLows", Type::bandpass, 100.0f, 0.0f, 0.15f },
                       TypeCase { "BandPassPassesCentre", Type::bandpass, 1000.0f, 0.65f, 0.75f },
                       TypeCase { "BandPassCutsHighs", Type::bandpass, 10000.0f, 0.0f, 0.15f }),
    CaseName());

TEST (FilterType, TopCutoffLeavesTheSoundNearlyUnfiltered)
{
    EXPECT_NEAR (filterGain (Type::lowpass, 20000.0f, 5000.0f), 1.0f, 0.01f);
}

class FilterCutoffLimit : public ::testing::TestWithParam<double> {};

TEST_P (FilterCutoffLimit, TopCutoffAtFullResonanceStaysFiniteAndBounded)
{
    const double sampleRate = GetParam();
    auto s = bothOff();
    s.on = { true, true };
    s.type = { Type::lowpass, Type::highpass };
    s.cutoff = { 20000.0f, 20000.0f };
    s.resonance = { 10.0f, 10.0f };
    // Engine 1 (noise) reaches filter 1 only and engine 2 (the tone) filter 2 only; routing 0.5
    // also sends half of filter 1 into filter 2.
    s.engineFilterMix = { 0.0f, 1.0f };
    s.routingMix = 0.5f;
    s.volume = { 1.0f, 1.0f };
    auto filters = settledFilters (s, sampleRate);

    for (int f = 0; f < 2; ++f)
    {
        // The asked 20 kHz must be clamped to between 0.45 and 0.5 of the rate, e.g. 9922.5 to
        // 11025 Hz at 22050.
        EXPECT_LT (filters.getEffectiveCutoff (f), sampleRate * 0.5);
        EXPECT_GT (filters.getEffectiveCutoff (f), sampleRate * 0.45);
    }

    juce::Random random (5);
    float largest = 0.0f;
    for (int i = 0; i < (int) sampleRate; ++i)
    {
        // Noise into filter 1, a sine just below the limit into filter 2.
        const float noise = random.nextFloat() * 2.0f - 1.0f;
        // 0.48 cycles per sample is 0.48 times the rate, just under half the rate at every tested
        // rate.
        const float tone = std::sin (juce::MathConstants<float>::twoPi * 0.48f * (float) i);
        const auto out = filters.process (noise, tone);
        ASSERT_TRUE (std::isfinite (out.left) && std::isfinite (out.right)) << "sample " << i;
        largest = std::max ({ largest, std::abs (out.left), std::abs (out.right) });
    }
    EXPECT_LT (largest, 50.0f);
}

INSTANTIATE_TEST_SUITE_P (SampleRates, FilterCutoffLimit, ::testing::Values (22050.0, 32000.0, 40000.0, 44100.0),
                          [] (const auto& testCase) { return std::to_string ((int) testCase.param); });

TEST (FilterCutoffLimit, RatesFrom44kHzUpKeepTheFullCutoffRange)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        auto s = bothOff();
        s.cutoff = { 20000.0f, 19999.0f };
        auto filters = settledFilters (s, rate);
        // Exact equality: at these rates the asked cutoffs pass through unclamped.
        EXPECT_EQ (filters.getEffectiveCutoff (0), 20000.0f) << rate;
        EXPECT_EQ (filters.getEffectiveCutoff (1), 19999.0f) << rate;
    }
}

TEST (FilterCutoffLimit, PreparingForALowerRateClampsTheCutoffAlreadySet)
{
    auto s = bothOff();
    s.cutoff = { 20000.0f, 20000.0f };
    auto filters = settledFilters (s, 96000.0);
    ASSERT_EQ (filters.getEffectiveCutoff (0), 20000.0f);

    // Preparing again recomputes the clamp from the stored settings at the new rate, with no new
    // `setSettings`.
    filters.prepare (22050.0);

    EXPECT_LT (filters.getEffectiveCutoff (0), 11025.0f);
    EXPECT_LT (filters.getEffectiveCutoff (1), 11025.0f);
}
