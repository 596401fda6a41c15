/*
 * Runs StateVariableFilter alongside juce::dsp::StateVariableTPTFilter on a single channel. Each
 * is given the same type, rate, cutoff and resonance, with a second setting applied halfway
 * through. Every output must match the framework filter bit for bit. A separate test checks that
 * reset clears both integrator states but keeps the cutoff and resonance.
 */
#include "voice/StateVariableFilter.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cstring>

// The voices' filter must give exactly what the framework's state-variable filter gives: same
// coefficients, same state, same samples to the last bit, for every type, across the cutoff and
// resonance ranges and when the settings change while it runs.
namespace
{
    struct FilterCase
    {
        const char* name;
        StateVariableFilter::Type type;
        double sampleRate;
        float cutoff, resonance;          // first half of the run
        float laterCutoff, laterResonance; // second half
    };

    // GoogleTest prints a parameter through PrintTo, so failures name the case instead of dumping
    // its bytes.
    void PrintTo (const FilterCase& c, std::ostream* stream) { *stream << c.name; }

    // Comparing bytes tells +0 from -0, and lets equal NaN patterns match, neither of which ==
    // does.
    bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }
}

class FilterEquivalence : public ::testing::TestWithParam<FilterCase> {};

TEST_P (FilterEquivalence, MatchesTheFrameworkFilterBitForBit)
{
    const auto& c = GetParam();

    juce::dsp::StateVariableTPTFilter<float> reference;
    // The spec is the sample rate, a maximum block of 512 and one channel; processSample (0, …)
    // below feeds that channel.
    reference.prepare ({ c.sampleRate, 512, 1 });
    StateVariableFilter filter;
    filter.prepare (c.sampleRate);

    filter.setType (c.type);
    reference.setType (c.type);

    juce::Random random (42);
    for (int i = 0; i < 20000; ++i)
    {
        // New settings arrive at sample 0 and again at sample 10000, while the state carries on,
        // so the change mid-run is compared too.
        if (i == 0 || i == 10000)
        {
            const float cutoff = i == 0 ? c.cutoff : c.laterCutoff;
            const float resonance = i == 0 ? c.resonance : c.laterResonance;
            reference.setCutoffFrequency (cutoff);
            reference.setResonance (resonance);
            filter.setCutoffFrequency (cutoff);
            filter.setResonance (resonance);
        }

        // Noise with an occasional full-scale impulse and stretches of exact silence.
        float input = (i / 700) % 3 == 2 ? 0.0f : random.nextFloat() * 2.0f - 1.0f;
        // 1999 does not divide 20000 evenly, so impulses land at varied points in the silent and
        // noisy stretches, including sample 0.
        if (i % 1999 == 0)
            input = 1.0f;

        const float expected = reference.processSample (0, input);
        const float actual = filter.processSample (input);
        // ASSERT stops at the first differing sample and reports both values.
        ASSERT_TRUE (sameBits (expected, actual)) << "sample " << i << ": " << expected << " vs " << actual;
    }
}

INSTANTIATE_TEST_SUITE_P (
    TypesAndRanges, FilterEquivalence,
    ::testing::Values (
        FilterCase { "LowpassOpenToMaximumResonance", StateVariableFilter::Type::lowpass, 48000.0, 20000.0f, 0.707f, 350.0f, 10.0f },
        FilterCase { "LowpassLowestCutoffLowestResonance", StateVariableFilter::Type::lowpass, 44100.0, 20.0f, 0.1f, 1000.0f, 2.0f },
        FilterCase { "HighpassMaximumResonance", StateVariableFilter::Type::highpass, 48000.0, 120.0f, 10.0f, 5000.0f, 0.3f },
        FilterCase { "BandpassMaximumResonance", StateVariableFilter::Type::bandpass, 96000.0, 2500.0f, 10.0f, 19999.0f, 10.0f },
        FilterCase { "BandpassNearHalfTheRate", StateVariableFilter::Type::bandpass, 32000.0, 15680.0f, 1.2f, 60.0f, 5.0f }),
    CaseName());

TEST (FilterEquivalence, ResetClearsTheStateButKeepsTheSettings)
{
    StateVariableFilter filter;
    filter.prepare (48000.0);
    filter.setCutoffFrequency (500.0f);
    filter.setResonance (4.0f);
    for (int i = 0; i < 100; ++i)
        filter.processSample (1.0f);
    // 100 samples of constant input leave a nonzero first state, so the reset below has something
    // to clear.
    ASSERT_NE (filter.getState1(), 0.0f);

    filter.reset();

    EXPECT_EQ (filter.getState1(), 0.0f);
    EXPECT_EQ (filter.getState2(), 0.0f);
    EXPECT_EQ (filter.getCutoffFrequency(), 500.0f);
    EXPECT_EQ (filter.getResonance(), 4.0f);
    // With both states at zero, an input of 0 must give exactly 0.
    EXPECT_EQ (filter.processSample (0.0f), 0.0f);
}
