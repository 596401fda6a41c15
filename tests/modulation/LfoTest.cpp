/*
 * Exercises the LFO through its call order: prepare sets the sample rate and resets phase, output
 * and smoother, configure applies a Settings value, setTransport gives the tempo, beat position
 * and play state for a block, and advance steps one sample (or advance(n) a whole block) and
 * returns the output. getPhase and getOutput read the state that advance leaves behind. The tests
 * cover the division table, each wave shape at fixed positions, free and synced rates, host-locked
 * phase, the output smoother, seeded random waves, and that one block at once matches stepping its
 * samples one by one.
 */
#include "modulation/Lfo.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // The rate used by most tests here; a 1 Hz cycle is then 48000 samples.
    constexpr double sampleRate = 48000.0;

    // Fields not set here keep their Settings defaults.
    Lfo::Settings freeSettings (Lfo::Wave wave, float rateHz)
    {
        Lfo::Settings settings;
        settings.wave = wave;
        settings.rateHz = rateHz;
        return settings;
    }

    // The cycle length in beats comes from the division table tested below.
    Lfo::Settings syncedSettings (Lfo::Wave wave, int divisionIndex)
    {
        Lfo::Settings settings;
        settings.syncMode = Lfo::Sync::synced;
        settings.wave = wave;
        settings.beatsPerCycle = Lfo::beatsPerCycleForDivision (divisionIndex);
        return settings;
    }

    // Number of times the phase falls back (one per completed cycle) over numSamples samples.
    int countWraps (Lfo& lfo, int numSamples)
    {
        int wraps = 0;
        // Counting starts from the current phase, so an LFO that has already been advanced can be
        // measured too.
        float previous = lfo.getPhase();
        for (int i = 0; i < numSamples; ++i)
        {
            lfo.advance();
            if (lfo.getPhase() < previous)
                ++wraps;
            previous = lfo.getPhase();
        }
        return wraps;
    }

    float advanceBy (Lfo& lfo, int numSamples)
    {
        // Starts from the current output so that a count of zero returns it unchanged, which the
        // block test relies on for its empty block.
        float value = lfo.getOutput();
        for (int i = 0; i < numSamples; ++i)
            value = lfo.advance();
        return value;
    }
}

//==============================================================================

TEST (LfoDivision, EveryIndexMapsToItsCycleLengthInBeatsAndOutOfRangeIsClamped)
{
    struct Case { int index; float beats; };
    // After index 0 (one beat), each group of three halves the length and gives straight, dotted
    // (1.5 times) and triplet (2/3) forms: index 1 is 0.5 beat, 2 is 0.75 and 3 is 1/3. Index -1
    // clamps to index 0, and 14 or 1000 clamp to the last index, 13.
    const Case cases[] = { { 0, 1.0f }, { 1, 0.5f }, { 2, 0.75f }, { 3, 1.0f / 3.0f }, { 4, 0.25f },
                           { 5, 0.375f }, { 6, 1.0f / 6.0f }, { 7, 0.125f }, { 8, 0.1875f }, { 9, 1.0f / 12.0f },
                           { 10, 0.0625f }, { 11, 0.09375f }, { 12, 1.0f / 24.0f }, { 13, 0.03125f },
                           { -1, 1.0f }, { 14, 0.03125f }, { 1000, 0.03125f } };

    // EXPECT_FLOAT_EQ allows a few units in the last place, enough for the thirds and sixths that
    // a float cannot hold exactly.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (Lfo::beatsPerCycleForDivision (c.index), c.beats) << "index " << c.index;
}

//==============================================================================
// Wave shapes, sampled at a fixed position: a rate of 0 holds the phase at 0 so the phase
// offset alone sets the wave position x.

struct WaveCase
{
    const char* name;
    Lfo::Wave wave;
    // Peak position for the triangle and duty cycle for the square; the cases show 0 clamped to
    // 0.01 and 1 clamped to 0.99.
    float symmetry;
    // Wave position within the cycle, set through the phase offset; values above 1 wrap.
    float x;
    bool unipolar;
    // Output expected from one advance, within 1e-4.
    float expected;
};

class LfoWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P (LfoWave, ValueAtPosition)
{
    const auto& c = GetParam();
    Lfo lfo;
    lfo.prepare (sampleRate);
    auto settings = freeSettings (c.wave, 0.0f);
    settings.symmetry = c.symmetry;
    settings.phaseOffset = c.x;
    settings.unipolar = c.unipolar;
    lfo.configure (settings);

    // With rate 0 the first advance leaves the phase at 0, so its output is the wave evaluated at
    // x.
    EXPECT_NEAR (lfo.advance(), c.expected, 1.0e-4f);
}

// Worked values: the sine at 0.25 is sin(pi/2) = 1; the triangle rises from -1 at 0 to +1 at the
// symmetry point and then falls, so with symmetry 0.01 both 0.005 (halfway up) and 0.505 (halfway
// down from 0.01 to 1) give 0; the saw is -1 + 2x, so 0.75 gives 0.5 and 1.25 wraps to 0.25,
// giving -0.5; the square is +1 until x reaches the symmetry; unipolar maps v to (v + 1) / 2, so
// the unknown waves' 0 becomes 0.5.
INSTANTIATE_TEST_SUITE_P (
    Lfo, LfoWave,
    ::testing::Values (
        WaveCase { "SineQuarter", Lfo::Wave::sine, 0.5f, 0.25f, false, 1.0f },
        WaveCase { "SineThreeQuarters", Lfo::Wave::sine, 0.5f, 0.75f, false, -1.0f },
        WaveCase { "TriangleStartsAtMinusOne", Lfo::Wave::triangle, 0.5f, 0.0f, false, -1.0f },
        WaveCase { "TrianglePeaksAtSymmetry", Lfo::Wave::triangle, 0.3f, 0.3f, false, 1.0f },
        WaveCase { "TriangleShortRiseHalfway", Lfo::Wave::triangle, 0.01f, 0.005f, false, 0.0f },
        WaveCase { "TriangleShortRiseThenLongFall", Lfo::Wave::triangle, 0.01f, 0.505f, false, 0.0f },
        WaveCase { "TriangleLongRise", Lfo::Wave::triangle, 0.99f, 0.495f, false, 0.0f },
        WaveCase { "TriangleSymmetryZeroClampsToShortRise", Lfo::Wave::triangle, 0.0f, 0.005f, false, 0.0f },
        WaveCase { "SawMidway", Lfo::Wave::saw, 0.5f, 0.75f, false, 0.5f },
        WaveCase { "SquareHighBeforeDuty", Lfo::Wave::square, 0.99f, 0.985f, false, 1.0f },
        WaveCase { "SquareLowAfterDuty", Lfo::Wave::square, 0.99f, 0.995f, false, -1.0f },
        WaveCase { "SquareSymmetryOneClampsTo99Percent", Lfo::Wave::square, 1.0f, 0.995f, false, -1.0f },
        WaveCase { "SquareShortDuty", Lfo::Wave::square, 0.01f, 0.02f, false, -1.0f },
        WaveCase { "OffsetWrapsAroundTheCycle", Lfo::Wave::saw, 0.5f, 1.25f, false, -0.5f },
        WaveCase { "UnipolarSaw", Lfo::Wave::saw, 0.5f, 0.75f, true, 0.75f },
        WaveCase { "UnipolarSineTrough", Lfo::Wave::sine, 0.5f, 0.75f, true, 0.0f },
        WaveCase { "UnknownWaveIsZero", ParameterChoices::fromIndex<Lfo::Wave> (6), 0.5f, 0.3f, false, 0.0f },
        WaveCase { "UnknownWaveUnipolarIsHalf", ParameterChoices::fromIndex<Lfo::Wave> (-1), 0.5f, 0.3f, true, 0.5f }),
    CaseName());

TEST (LfoWave, SquareAtSymmetry99IsHighFor99PercentOfACycle)
{
    Lfo lfo;
    lfo.prepare (sampleRate);
    auto settings = freeSettings (Lfo::Wave::square, 1.0f);
    settings.symmetry = 0.99f;
    lfo.configure (settings);

    // Counts positive samples over exactly one second, a full cycle at 1 Hz; 0.99 within 1e-3
    // allows 47472 to 47568 samples.
    int high = 0;
    for (int i = 0; i < (int) sampleRate; ++i)
        high += lfo.advance() > 0.0f ? 1 : 0;

    EXPECT_NEAR (high / sampleRate, 0.99, 1.0e-3);
}

//==============================================================================
// Rates.

TEST (LfoRate, FreeOneHertzWrapsOncePerSecondAndPeaksAQuarterCycleLater)
{
    Lfo lfo;
    lfo.prepare (sampleRate);
    lfo.configure (freeSettings (Lfo::Wave::sine, 1.0f));

    // Sample number of the first wrap; the search gives up 100 samples past the ideal 48000.
    int wrapAt = -1;
    float previous = 0.0f;
    for (int i = 1; i <= 48100 && wrapAt < 0; ++i)
    {
        lfo.advance();
        if (lfo.getPhase() < previous)
            wrapAt = i;
        previous = lfo.getPhase();
    }

    EXPECT_NEAR (wrapAt, 48000, 50); // the single-precision phase drifts by a few hundredths of a percent
    // After the wrap the phase is near 0, so a quarter cycle more (12000 samples) lands on the
    // sine peak.
    EXPECT_NEAR (advanceBy (lfo, 12000), 1.0f, 1.0e-4f);
}

struct SyncedRateCase
{
    const char* name;
    double tempo;
    int division;
    // Wraps expected in one second: beats per second (tempo / 60) divided by beats per cycle.
    int expectedCyclesPerSecond;
};

class LfoSyncedRate : public ::testing::TestWithParam<SyncedRateCase> {};

TEST_P (LfoSyncedRate, RunsAtTheTempoWhileTheHostIsStopped)
{
    const auto& c = GetParam();
    Lfo lfo;
    lfo.prepare (sampleRate);
    lfo.configure (syncedSettings (Lfo::Wave::saw, c.division));
    lfo.setTransport (c.tempo, 17.3, false); // a stopped transport's position plays no part

    // One second plus a quarter cycle, so no wrap falls on the boundary.
    const int samples = (int) sampleRate + (int) (sampleRate / (4 * c.expectedCyclesPerSecond));
    // For QuarterAt120 the window is 48000 + 48000 / 32 = 49500 samples.
    EXPECT_EQ (countWraps (lfo, samples), c.expectedCyclesPerSecond);
}

INSTANTIATE_TEST_SUITE_P (
    Lfo, LfoSyncedRate,
    ::testing::Values (
        SyncedRateCase { "QuarterAt120", 120.0, 4, 8 },
        SyncedRateCase { "WholeAt120", 120.0, 0, 2 },
        SyncedRateCase { "DottedHalfAt90", 90.0, 2, 2 },
        SyncedRateCase { "EighthTripletAt60", 60.0, 9, 12 },
        SyncedRateCase { "ZeroTempoFallsBackTo120", 0.0, 4, 8 },
        SyncedRateCase { "NegativeTempoFallsBackTo120", -90.0, 4, 8 }),
    CaseName());

//==============================================================================
// Host-locked phase: taken from the host position at the block start, advanced per sample.

struct HostLockCase
{
    const char* name;
    double position;
    int division;
    // Fractional part of position / beats per cycle, which the first advance must report.
    double expectedFirstPhase;
};

class LfoHostLocked : public ::testing::TestWithParam<HostLockCase> {};

TEST_P (LfoHostLocked, PhaseFollowsTheBeatPosition)
{
    const auto& c = GetParam();
    Lfo lfo;
    lfo.prepare (sampleRate);
    lfo.configure (syncedSettings (Lfo::Wave::saw, c.division));
    lfo.setTransport (120.0, c.position, true);

    // The first advance after setTransport reports the phase at the block start itself, not one
    // sample later.
    lfo.advance();
    EXPECT_NEAR (lfo.getPhase(), c.expectedFirstPhase, 1.0e-5);

    const double beatsPerCycle = Lfo::beatsPerCycleForDivision (c.division);
    // The second sample sits one sample's worth of beats later, which at 120 BPM is 2 / 48000
    // beat.
    const double secondPosition = (c.position + 2.0 / sampleRate) / beatsPerCycle;
    lfo.advance();
    EXPECT_NEAR (lfo.getPhase(), secondPosition - std::floor (secondPosition), 1.0e-5);
}

// Worked: 3.3 / 1 has fraction 0.3; -0.25 floors to -1, leaving 0.75; 1.1 / 0.25 = 4.4, giving
// 0.4; 5.5 / (1/3) = 16.5, giving 0.5.
INSTANTIATE_TEST_SUITE_P (
    Lfo, LfoHostLocked,
    ::testing::Values (
        HostLockCase { "WholeAtBeatFraction", 3.3, 0, 0.3 },
        HostLockCase { "NegativePositionWrapsUpward", -0.25, 0, 0.75 },
        HostLockCase { "QuarterDivisionRunsFourCyclesPerBeat", 1.1, 4, 0.4 },
        HostLockCase { "HalfTripletOffTheBeat", 5.5, 3, 0.5 }),
    CaseName());

TEST (LfoHostLocked, PhaseOffsetAppliesOnTopOfTheHostPhase)
{
    Lfo lfo;
    lfo.prepare (sampleRate);
    auto settings = syncedSettings (Lfo::Wave::sine, 0);
    settings.phaseOffset = 0.25f;
    lfo.configure (settings);
    lfo.setTransport (120.0, 0.0, true);

    // The offset shifts the wave by a quarter cycle, so the sine starts at its peak while
    // getPhase, which leaves the offset out, still reads 0.
    EXPECT_NEAR (lfo.advance(), 1.0f, 1.0e-5f);
    EXPECT_NEAR (lfo.getPhase(), 0.0f, 1.0e-9f);
}

TEST (LfoHostLocked, EachBlockResynchronisesToTheHost)
{
    Lfo lfo;
    lfo.prepare (sampleRate);
    lfo.configure (syncedSettings (Lfo::Wave::saw, 0));

    lfo.setTransport (120.0, 0.0, true);
    advanceBy (lfo, 100);
    lfo.setTransport (120.0, 42.6, true); // the host jumped

    lfo.advance();
    // The phase jumps to the fraction of 42.6 beats rather than carrying on from the 100 samples
    // already run.
    EXPECT_NEAR (lfo.getPhase(), 0.6f, 1.0e-5f);
}

TEST (LfoHostLocked, StoppingTheHostContinuesFreeFromTheCurrentPhase)
{
    Lfo lfo;
    lfo.prepare (sampleRate);
    lfo.configure (syncedSettings (Lfo::Wave::saw, 4));
    lfo.setTransport (120.0, 1.1, true);
    lfo.advance();
    const float lockedPhase = lfo.getPhase();

    // A stopped transport at position 0 must not move the phase to that position.
    lfo.setTransport (120.0, 0.0, false);
    lfo.advance();

    // Division 4 at 120 BPM is 8 cycles/s, so one free-running sample adds 8 / 48000 to the locked
    // phase of about 0.4.
    EXPECT_NEAR (lfo.getPhase(), lockedPhase + 8.0f / (float) sampleRate, 1.0e-6f);
}

//==============================================================================
// Output smoother.

TEST (LfoSmoothing, AtOrBelowTheThresholdTheWavePassesUnchanged)
{
    // A square at rate 0 sits at +1 on its first sample; at smooth 0 and 0.001 that value must
    // come out exactly, while at 0.002 the smoother already lags, so the threshold lies between
    // the two.
    for (const float smooth : { 0.0f, 0.001f })
    {
        Lfo lfo;
        lfo.prepare (sampleRate);
        auto settings = freeSettings (Lfo::Wave::square, 0.0f);
        settings.smooth = smooth;
        lfo.configure (settings);

        EXPECT_EQ (lfo.advance(), 1.0f) << "smooth " << smooth;
    }

    Lfo lfo;
    lfo.prepare (sampleRate);
    auto settings = freeSettings (Lfo::Wave::square, 0.0f);
    settings.smooth = 0.002f;
    lfo.configure (settings);
    EXPECT_LT (lfo.advance(), 1.0f);
}

// The parameter is the sample rate, to show that the smoother's corner does not depend on it.
class LfoFullSmoothing : public ::testing::TestWithParam<double> {};

TEST_P (LfoFullSmoothing, TurnsAOneHertzSquareIntoASlowSwingWhateverTheSampleRate)
{
    const double rate = GetParam();
    Lfo lfo;
    lfo.prepare (rate);
    auto settings = freeSettings (Lfo::Wave::square, 1.0f);
    settings.smooth = 1.0f;
    lfo.configure (settings);

    // A 0.2 Hz one-pole corner: half a second of +1 reaches 1 - e^(-0.2 pi) from 0, the
    // following half second of -1 pulls it below 0.
    const float afterHigh = advanceBy (lfo, (int) (rate / 2));
    const float afterLow = advanceBy (lfo, (int) (rate / 2));

    // e^(-0.2 pi) is about 0.534, so the swing is about 0.467.
    const float swing = 1.0f - std::exp (-0.2f * juce::MathConstants<float>::pi);
    EXPECT_NEAR (afterHigh, swing, 2.0e-3f);
    // Starting from the swing and heading for -1 with the same factor gives -1 + (1 + swing)(1 -
    // swing), which is minus the swing squared, about -0.218; the expression here is the same
    // value.
    EXPECT_NEAR (afterLow, swing * (1.0f - swing) - swing, 2.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Lfo, LfoFullSmoothing, ::testing::Values (44100.0, 48000.0, 96000.0));

TEST (LfoSmoothing, PrepareClearsTheSmootherAndTheOutput)
{
    Lfo lfo;
    lfo.prepare (sampleRate);
    auto settings = freeSettings (Lfo::Wave::square, 0.0f);
    settings.smooth = 0.5f;
    lfo.configure (settings);
    // Smooth 0.5 on a held +1 must climb above 0.9 within 5000 samples, so the smoother holds
    // state for prepare to clear.
    advanceBy (lfo, 5000);
    ASSERT_GT (lfo.getOutput(), 0.9f);

    // prepare alone, before any new configure, must zero both output and phase.
    lfo.prepare (sampleRate);
    EXPECT_EQ (lfo.getOutput(), 0.0f);
    EXPECT_EQ (lfo.getPhase(), 0.0f);

    lfo.configure (settings);
    EXPECT_LT (lfo.advance(), 0.1f); // the smoother starts again from 0
}

//==============================================================================
// Random waves: 64000 Hz and 1000 Hz make a cycle of exactly 64 samples. The reference
// generator with the same seed gives the values the LFO must draw: one at prepare, then one
// at every wrap of the wave position.

class LfoRandomWaves : public ::testing::Test
{
protected:
    // Shared by the LFO and the reference generator so both produce the same sequence of values.
    static constexpr juce::int64 seed = 20240611;
    static constexpr int samplesPerCycle = 64;

    void start (Lfo::Wave wave, float phaseOffset)
    {
        // The seed goes in before prepare because prepare makes the first draw.
        lfo.setRandomSeed (seed);
        lfo.prepare (64000.0);
        auto settings = freeSettings (wave, 1000.0f);
        settings.phaseOffset = phaseOffset;
        lfo.configure (settings);

        juce::Random reference (seed);
        // Maps nextFloat's range [0, 1) onto [-1, 1); the LFO's held values must equal these
        // exactly.
        for (auto& v : drawn)
            v = 2.0f * reference.nextFloat() - 1.0f;
    }

    // Values of advance() for sample numbers 1..count.
    std::vector<float> run (int count)
    {
        std::vector<float> values (1, 0.0f); // index 0 unused: sample numbers start at 1
        for (int i = 0; i < count; ++i)
            values.push_back (lfo.advance());
        return values;
    }

    Lfo lfo;
    // The first three values of the sequence: the draw at prepare and those at the first two
    // wraps.
    float drawn[3] {};
};

TEST_F (LfoRandomWaves, SampleAndHoldChangesOnlyWhenTheWavePositionWraps)
{
    start (Lfo::Wave::sampleAndHold, 0.0f);
    const auto v = run (3 * samplesPerCycle);

    // Sample 64 completes the first 64-sample cycle and wraps, so samples 1 to 63 hold the first
    // value, the second starts at 64 and the third at 128.
    for (int k = 1; k < samplesPerCycle; ++k)
        ASSERT_EQ (v[(size_t) k], drawn[0]) << "sample " << k;
    for (int k = samplesPerCycle; k < 2 * samplesPerCycle; ++k)
        ASSERT_EQ (v[(size_t) k], drawn[1]) << "sample " << k;
    EXPECT_EQ (v[2 * samplesPerCycle], drawn[2]);
}

TEST_F (LfoRandomWaves, SampleAndHoldFollowsThePhaseOffset)
{
    start (Lfo::Wave::sampleAndHold, 0.5f);
    const auto v = run (samplesPerCycle);

    // With offset 0.5 the wave position is the phase plus 0.5, which reaches 1 once the phase is
    // 32/64.
    EXPECT_EQ (v[31], drawn[0]);
    EXPECT_EQ (v[32], drawn[1]); // the offset position wraps half a cycle early
    EXPECT_EQ (v[63], drawn[1]);
}

TEST_F (LfoRandomWaves, RandomRampsFromThePreviousValueToTheNewOne)
{
    start (Lfo::Wave::random, 0.0f);
    const auto v = run (2 * samplesPerCycle + 1);

    // First cycle: prepare set both ends to the same value.
    EXPECT_EQ (v[1], drawn[0]);
    // Sample 63 lies near the end of the first ramp, yet it still equals the first value because
    // the ramp's start and target match.
    EXPECT_EQ (v[63], drawn[0]);

    // In the second cycle, sample 64 + j sits at position j/64 on the ramp from the first value to
    // the second.
    for (int j = 0; j < samplesPerCycle; ++j)
    {
        const float x = (float) j / samplesPerCycle;
        ASSERT_NEAR (v[(size_t) (samplesPerCycle + j)], drawn[0] + (drawn[1] - drawn[0]) * x, 1.0e-6f) << "j " << j;
    }

    // The next cycle starts where the previous one was heading.
    EXPECT_NEAR (v[2 * samplesPerCycle], drawn[1], 1.0e-6f);
}

//==============================================================================
// The processor advances each LFO by a whole block at once: that must land exactly where
// advancing it sample by sample lands, phase, smoother, random draws and output alike.
struct BlockCase
{
    const char* name;
    Lfo::Settings settings;
    // Play state given to setTransport before every block.
    bool playing;
};

// Prints the case name in failure messages instead of the bytes of its Settings.
void PrintTo (const BlockCase& c, std::ostream* stream) { *stream << c.name; }

class LfoBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P (LfoBlocks, ABlockAtOnceEqualsItsSamplesOneByOne)
{
    const auto& c = GetParam();
    // Two LFOs with the same seed, rate and settings: one is stepped a sample at a time, the other
    // advanced a block at a time.
    Lfo stepped, blocked;
    for (auto* lfo : { &stepped, &blocked })
    {
        lfo->setRandomSeed (21);
        lfo->prepare (sampleRate);
        lfo->configure (c.settings);
    }

    double position = 0.0;
    // The sizes mix 1, 0, odd counts and large powers of two so that wraps, random draws and
    // smoothing fall at varied places inside a block.
    for (const int blockSize : { 1, 512, 33, 0, 1000, 7, 4096, 256 })
    {
        for (auto* lfo : { &stepped, &blocked })
            lfo->setTransport (133.0, position, c.playing);

        const float expected = advanceBy (stepped, blockSize);
        // ASSERT_EQ on floats demands bit-identical results, not merely close ones.
        ASSERT_EQ (blocked.advance (blockSize), expected) << "block of " << blockSize;
        ASSERT_EQ (blocked.getPhase(), stepped.getPhase()) << "block of " << blockSize;
        ASSERT_EQ (blocked.getOutput(), stepped.getOutput()) << "block of " << blockSize;
        // Moves the host position by the beats in this block at 133 BPM: a block of 512 samples
        // moves it by 512 * 133 / 60 / 48000, about 0.0236 beat.
        position += blockSize * 133.0 / 60.0 / sampleRate;
    }
}

namespace
{
    // Returns a copy of the settings with symmetry, smoothing, phase offset and polarity replaced.
    Lfo::Settings with (Lfo::Settings settings, float symmetry, float smooth, float phaseOffset, bool unipolar)
    {
        settings.symmetry = symmetry;
        settings.smooth = smooth;
        settings.phaseOffset = phaseOffset;
        settings.unipolar = unipolar;
        return settings;
    }
}

// One case per wave, some with smoothing, offset or unipolar output, plus synced settings with the
// host stopped and with it playing.
INSTANTIATE_TEST_SUITE_P (
    WavesAndModes, LfoBlocks,
    ::testing::Values (
        BlockCase { "SineUnsmoothed", freeSettings (Lfo::Wave::sine, 3.0f), false },
        BlockCase { "TriangleSmoothedWithOffset", with (freeSettings (Lfo::Wave::triangle, 7.5f), 0.3f, 0.6f, 0.25f, false), false },
        BlockCase { "SawUnipolar", with (freeSettings (Lfo::Wave::saw, 0.4f), 0.5f, 0.0f, 0.0f, true), false },
        BlockCase { "SquareFast", with (freeSettings (Lfo::Wave::square, 30.0f), 0.8f, 0.2f, 0.9f, false), false },
        BlockCase { "SampleAndHoldDrawsOnWraps", freeSettings (Lfo::Wave::sampleAndHold, 11.0f), false },
        BlockCase { "RandomRampSmoothed", with (freeSettings (Lfo::Wave::random, 4.0f), 0.5f, 0.5f, 0.0f, true), false },
        BlockCase { "SyncedStopped", syncedSettings (Lfo::Wave::sine, 4), false },
        BlockCase { "SyncedPlaying", syncedSettings (Lfo::Wave::triangle, 7), true }),
    CaseName());
