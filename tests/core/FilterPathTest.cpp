#include "FilterResponse.h"
#include "Performance.h"

#include "modulation/ModSource.h"
#include "parameters/ParameterIds.h"
#include "support/CaseName.h"
#include "support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <complex>

// The two voice filters in series and in parallel, heard at the processor's output. Engine 1
// plays 220 Hz and 880 Hz at 0 dB each; filter 1 is a low-pass at 300 Hz panned hard right,
// filter 2 a high-pass at 600 Hz panned hard left, so the right side carries filter 1's
// parallel share and the left side filter 2's output. Fed from anything but filter 1's output
// in the serial path, filter 2 would let the 880 Hz tone through almost whole.

namespace
{
    namespace Ids = ParameterIds;
    using FilterType = ParameterChoices::FilterType;

    constexpr double sampleRate = 48000.0;
    constexpr double lowPassCutoff = 300.0, highPassCutoff = 600.0;
    constexpr float filter1Volume = 0.8f, filter2Volume = 0.6f;
    constexpr float oscillatorShare = 1.0f / 3.0f; // one oscillator at 0 dB in its engine

    struct PathCase
    {
        const char* name;
        float routing;      // FILTER_ROUTING
        float engineMix;    // E1_FILTER_MIX: the share of engine 1 sent straight to filter 2
        bool filter1On, filter2On;
    };

    void PrintTo (const PathCase& c, std::ostream* stream) { *stream << c.name; }

    // Filter 1 input x1 = (1 - m) E, filter 2 input x2 = volume 1 x routing x y1 + m E; the
    // right side gets (1 - routing) x volume 1 x y1, the left side volume 2 x y2.
    struct SideAmplitudes
    {
        float left, right;
    };

    SideAmplitudes expectedAt (const PathCase& c, double hz)
    {
        const auto filter1 = c.filter1On ? stateVariableResponse (FilterType::lowpass, lowPassCutoff, 0.707, hz, sampleRate)
                                         : std::complex<double> (1.0);
        const auto filter2 = c.filter2On ? stateVariableResponse (FilterType::highpass, highPassCutoff, 0.707, hz, sampleRate)
                                         : std::complex<double> (1.0);

        const auto y1 = filter1 * (1.0 - c.engineMix) * (double) oscillatorShare;
        const auto y2 = filter2 * ((double) filter1Volume * c.routing * y1 + (double) c.engineMix * oscillatorShare);
        return { (float) std::abs ((double) filter2Volume * y2),
                 (float) std::abs ((1.0 - c.routing) * filter1Volume * y1) };
    }

    StereoRecording render (const PathCase& c)
    {
        ProcessorHarness harness (sampleRate, 480);
        harness.processor.modMatrix.removeRoute (lfo1, Ids::filter (0) + Ids::FilterSuffix::cutoff);

        using namespace Ids::FilterSuffix;
        const std::pair<juce::String, float> settings[] = {
            { Ids::oscillator (0, 1) + Ids::OscillatorSuffix::level, 0.0f },
            { Ids::oscillator (0, 1) + Ids::OscillatorSuffix::coarse, 24.0f },
            { Ids::filter (0) + cutoff, (float) lowPassCutoff },
            { Ids::filter (0) + pan, 1.0f },
            { Ids::filter (0) + on, c.filter1On ? 1.0f : 0.0f },
            { Ids::filter (1) + type, (float) ParameterChoices::indexOf (FilterType::highpass) },
            { Ids::filter (1) + cutoff, (float) highPassCutoff },
            { Ids::filter (1) + volume, filter2Volume },
            { Ids::filter (1) + pan, -1.0f },
            { Ids::filter (1) + on, c.filter2On ? 1.0f : 0.0f },
            { Ids::filterRouting, c.routing },
            { Ids::engine (0) + Ids::EngineSuffix::filterMix, c.engineMix },
        };
        for (const auto& [id, value] : settings)
            harness.setParameter (id, value);

        return recordPerformance (harness, { { 0.0, 57 } }, 0.6);
    }
}

class FilterPath : public ::testing::TestWithParam<PathCase> {};

TEST_P (FilterPath, EachSideCarriesTheTonesTheRoutingPassesThrough)
{
    const auto& c = GetParam();
    const auto recording = render (c);
    const int start = recording.indexAt (0.2), length = recording.samplesIn (0.4);

    for (const double hz : { 220.0, 880.0 })
    {
        const auto expected = expectedAt (c, hz);
        const float measured[] = { SignalMeasures::toneAmplitude (recording.left, hz, sampleRate, start, length),
                                   SignalMeasures::toneAmplitude (recording.right, hz, sampleRate, start, length) };
        const float wanted[] = { expected.left, expected.right };

        for (int side = 0; side < 2; ++side)
            EXPECT_NEAR (measured[side], wanted[side], 5.0e-4f + 0.01f * wanted[side])
                << hz << " Hz on the " << (side == 0 ? "left (filter 2)" : "right (filter 1)");
    }
}

INSTANTIATE_TEST_SUITE_P (
    Processor, FilterPath,
    ::testing::Values (
        PathCase { "Parallel", 0.0f, 0.5f, true, true },
        PathCase { "Serial", 1.0f, 0.0f, true, true },
        PathCase { "HalfSerialWithADirectShare", 0.5f, 0.25f, true, true },
        PathCase { "SerialWithFilter2Off", 1.0f, 0.0f, true, false },
        PathCase { "SerialWithFilter1Off", 1.0f, 0.0f, false, true },
        PathCase { "SerialWithADirectShare", 1.0f, 0.5f, true, true }),
    CaseName());
