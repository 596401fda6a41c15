/*
 * Checks the delay effect against sample-exact references built from JUCE's own first-order
 * filters. It covers whole-sample delay times with a one-sample minimum, feedback saturated with
 * tanh before it enters a line, and time changes applied only at block starts. It also covers
 * per-block filter updates without heap allocation, ping-pong alternation from a halved mono sum,
 * volume on extra channels, mono blocks, stability and reset. DelayFeedbackReference models one
 * channel's line in normal mode, while expectedSingleRepeat covers zero feedback. Parameters go
 * through the rig under the S1_ prefix, and buffers run in 256-sample blocks so boundaries fall
 * inside the compared range.
 */
#include "FxTestRig.h"
#include "TestSignals.h"

#include "effects/DelayFx.h"
#include "support/AllocationCounter.h"
#include "support/CaseName.h"
#include "support/FiniteSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    // The repeat filters as JUCE designs them: first-order high-pass, then first-order low-pass.
    class RepeatFilterReference
    {
    public:
        RepeatFilterReference (double sampleRate, float highPassHz, float lowPassHz)
        {
            setCutoffs (sampleRate, highPassHz, lowPassHz);
        }

        // The coefficient test calls this between blocks on one instance instead of building a new
        // one, so the filters' past samples carry across each cutoff change.
        void setCutoffs (double sampleRate, float highPassHz, float lowPassHz)
        {
            using Coefficients = juce::dsp::IIR::Coefficients<float>;
            highPass.coefficients = Coefficients::makeFirstOrderHighPass (sampleRate, highPassHz);
            lowPass.coefficients = Coefficients::makeFirstOrderLowPass (sampleRate, lowPassHz);
        }

        // Each filter keeps its history between calls, so one instance must be fed a whole signal
        // in order.
        float process (float x) { return lowPass.processSample (highPass.processSample (x)); }

    private:
        juce::dsp::IIR::Filter<float> highPass, lowPass;
    };

    // One channel of the delay in normal mode, written out sample by sample: the channel hears
    // y = filters (what its own line received d + 1 samples earlier), and its line receives
    // tanh (input + feedback x y). The delay d is fixed for a block and follows the time read
    // at the block's start.
    class DelayFeedbackReference
    {
    public:
        DelayFeedbackReference (double sampleRate, float highPassHz, float lowPassHz, float feedbackGain)
            : filter (sampleRate, highPassHz, lowPassHz), feedback (feedbackGain)
        {
        }

        float process (float input, int delaySamples)
        {
            // Index of the value written delaySamples + 1 calls ago. With delay 0 and five values
            // stored, age is 4, the value pushed on the previous call. Until that many values
            // exist, the line reads as zero.
            const auto age = (int) written.size() - 1 - delaySamples;
            const float y = filter.process (age >= 0 ? written[(size_t) age] : 0.0f);
            // The line stores the saturated sum of this sample's input and feedback from this same
            // sample's output, so each repeat feeds the next one d + 1 samples later.
            written.push_back (std::tanh (input + feedback * y));
            return y;
        }

    private:
        RepeatFilterReference filter;
        float feedback;
        std::vector<float> written;
    };

    // Field order matches the brace lists in the cases. Omitted trailing fields leave ping-pong
    // off and the cutoffs at 20 Hz and 20 kHz.
    struct DelaySettings
    {
        float timeLeft = 0.0f, timeRight = 0.0f, feedback = 0.0f;
        bool link = false, pingPong = false;
        float highPass = 20.0f, lowPass = 20000.0f;
    };

    // Index of the first sample where the two differ, or -1.
    int firstMismatch (const std::vector<float>& actual, const std::vector<float>& expected)
    {
        // Uses exact float comparison, so the delay must match the reference bit for bit. Expects
        // expected to hold at least as many values as actual.
        for (size_t i = 0; i < actual.size(); ++i)
            if (actual[i] != expected[i])
                return (int) i;
        return -1;
    }
}

class DelayFxTest : public ::testing::Test
{
protected:
    // Runs split buffers into blocks of this size, so a 2048-sample signal crosses seven block
    // boundaries.
    static constexpr int blockSize = 256;

    void prepare (double sampleRate, int numChannels = 2)
    {
        delay.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });
        // Reset after prepare so each test starts from empty lines and filter memory.
        delay.reset();
    }

    void configure (const DelaySettings& settings)
    {
        rig.set ("S1_DEL_TIME_L", settings.timeLeft);
        rig.set ("S1_DEL_TIME_R", settings.timeRight);
        rig.set ("S1_DEL_FB", settings.feedback);
        rig.set ("S1_DEL_LINK", settings.link ? 1.0f : 0.0f);
        rig.set ("S1_DEL_PINGPONG", settings.pingPong ? 1.0f : 0.0f);
        rig.set ("S1_DEL_HP", settings.highPass);
        rig.set ("S1_DEL_LP", settings.lowPass);
        // Volume is fixed at 1 so outputs compare with the references unscaled; the volume test
        // overrides it afterwards.
        rig.set ("S1_DEL_VOL", 1.0f);
    }

    void run (juce::AudioBuffer<float>& buffer)
    {
        TestSignals::inBlocks (buffer, blockSize, [this] (const auto& context) { delay.process (context); });
    }

    RepeatFilterReference referenceFilter (double sampleRate)
    {
        // Reads the cutoffs back from the rig, so the reference uses the value each parameter
        // holds after set rather than the settings struct.
        return { sampleRate, rig.raw ("S1_DEL_HP"), rig.raw ("S1_DEL_LP") };
    }

    // tanh of the input, delayed by whole samples and passed through JUCE's repeat filters.
    std::vector<float> expectedSingleRepeat (const juce::AudioBuffer<float>& input, int channel, int delaySamples,
                                             double sampleRate)
    {
        auto filter = referenceFilter (sampleRate);
        std::vector<float> expected;
        // Here delaySamples is the full latency, already including the one-sample minimum, whereas
        // DelayFeedbackReference adds that sample itself.
        for (int n = 0; n < input.getNumSamples(); ++n)
            expected.push_back (filter.process (n >= delaySamples ? std::tanh (input.getSample (channel, n - delaySamples))
                                                                  : 0.0f));
        return expected;
    }

    static std::vector<float> channelOf (const juce::AudioBuffer<float>& buffer, int channel)
    {
        return { buffer.getReadPointer (channel), buffer.getReadPointer (channel) + buffer.getNumSamples() };
    }

    FxTestRig rig;
    // Built after rig, whose tree it is given.
    DelayFx delay { rig.tree(), "S1_" };
};

struct DelayTimingCase
{
    const char* name;
    double sampleRate;
    DelaySettings settings;
    int leftDelay, rightDelay; // samples between writing a value and hearing it
};

class DelayTiming : public DelayFxTest, public ::testing::WithParamInterface<DelayTimingCase> {};

TEST_P (DelayTiming, RepeatIsTheSaturatedInputDelayedByWholeSamplesThroughJuceFilters)
{
    const auto& param = GetParam();
    prepare (param.sampleRate);
    configure (param.settings);

    // Every case has zero feedback, so each output is a single filtered, saturated repeat.
    const auto input = TestSignals::noise (2, 2048, 0.8f);
    auto buffer = input;
    run (buffer);

    const int delays[] = { param.leftDelay, param.rightDelay };
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (firstMismatch (channelOf (buffer, channel),
                                  expectedSingleRepeat (input, channel, delays[channel], param.sampleRate)), -1)
            << "channel " << channel;
}

// Latency is round(time x rate) + 1. For example, 0.001 x 44100 = 44.1 gives 45, 0.002 x 44100 =
// 88.2 gives 89, and 0.011 x 96000 = 1056 gives 1057. With link on, both sides take the left time,
// giving 45 and 45.
INSTANTIATE_TEST_SUITE_P (
    DelayFx, DelayTiming,
    ::testing::Values (
        DelayTimingCase { "TimeZeroIsOneSample", 44100.0, { 0.0f, 0.0f, 0.0f, false }, 1, 1 },
        DelayTimingCase { "SeparateTimesRoundToWholeSamples", 44100.0, { 0.001f, 0.002f, 0.0f, false, false, 500.0f, 5000.0f }, 45, 89 },
        DelayTimingCase { "LinkUsesTheLeftTimeOnBothSides", 44100.0, { 0.001f, 0.002f, 0.0f, true, false, 500.0f, 5000.0f }, 45, 45 },
        DelayTimingCase { "At48kHz", 48000.0, { 0.003f, 0.0f, 0.0f, false, false, 1000.0f, 2000.0f }, 145, 1 },
        DelayTimingCase { "At96kHz", 96000.0, { 0.011f, 0.007f, 0.0f, false, false, 20.0f, 12000.0f }, 1057, 673 }),
    CaseName());

//==============================================================================
// Normal mode with feedback, against the delay written out sample by sample (see
// DelayFeedbackReference).

struct FeedbackCase
{
    const char* name;
    double sampleRate;
    DelaySettings settings;
};

// gtest picks up this overload when printing a parameter, so failure messages show the case name
// instead of the struct's bytes.
void PrintTo (const FeedbackCase& c, std::ostream* stream) { *stream << c.name; }

class DelayFeedback : public DelayFxTest, public ::testing::WithParamInterface<FeedbackCase> {};

TEST_P (DelayFeedback, LaterRepeatsFollowTheFilteredSaturatedFeedbackOnTheSameChannel)
{
    const auto& param = GetParam();
    prepare (param.sampleRate);
    configure (param.settings);

    // A short burst, different on each side, then silence: ten repeats or more follow.
    const int longest = juce::roundToInt (param.sampleRate * juce::jmax (param.settings.timeLeft, param.settings.timeRight)) + 1;
    auto input = TestSignals::noise (2, longest * 10, 0.8f, 21);
    // Only the first 32 samples keep noise, so everything after the first repeat comes from
    // feedback alone.
    for (int c = 0; c < 2; ++c)
        input.clear (c, 32, input.getNumSamples() - 32);
    auto buffer = input;
    run (buffer);

    // Delays come from the rig's stored times; with link on, the right side takes the left time.
    const int delays[] = { juce::roundToInt (param.sampleRate * rig.raw ("S1_DEL_TIME_L")),
                           juce::roundToInt (param.sampleRate * rig.raw (param.settings.link ? "S1_DEL_TIME_L" : "S1_DEL_TIME_R")) };
    for (int channel = 0; channel < 2; ++channel)
    {
        // A fresh reference per channel, because in normal mode each channel's repeats feed only
        // its own line.
        DelayFeedbackReference reference (param.sampleRate, rig.raw ("S1_DEL_HP"), rig.raw ("S1_DEL_LP"), rig.raw ("S1_DEL_FB"));
        std::vector<float> expected;
        for (int n = 0; n < input.getNumSamples(); ++n)
            expected.push_back (reference.process (input.getSample (channel, n), delays[channel]));

        EXPECT_EQ (firstMismatch (channelOf (buffer, channel), expected), -1) << "channel " << channel;
        const int period = delays[channel] + 1;
        // The window from 8 x period to 9 x period must still carry signal, so the exact match
        // covers real feedback and not just trailing silence. In the 48 kHz case the left period
        // is 145 and the right 25.
        EXPECT_GT (TestSignals::peak (buffer, channel, 8 * period, period), 1.0e-3f) << "channel " << channel << ": no eighth repeat";
    }
}

INSTANTIATE_TEST_SUITE_P (
    DelayFx, DelayFeedback,
    ::testing::Values (
        FeedbackCase { "HalfFeedbackUnfiltered", 44100.0, { 0.001f, 0.002f, 0.5f, false, false, 20.0f, 20000.0f } },
        FeedbackCase { "StrongFeedbackThroughBothFilters", 48000.0, { 0.003f, 0.0005f, 0.95f, false, false, 200.0f, 5000.0f } },
        FeedbackCase { "LinkedTimes", 44100.0, { 0.002f, 0.0007f, 0.8f, true, false, 50.0f, 12000.0f } }),
    CaseName());

TEST_F (DelayFxTest, TimeChangeTakesEffectAtTheNextBlockBoundary)
{
    constexpr double sampleRate = 44100.0;
    prepare (sampleRate);
    configure ({ 0.001f, 0.001f, 0.6f, false });

    const auto input = TestSignals::noise (2, blockSize * 8, 0.8f, 23);
    auto buffer = input;
    juce::dsp::AudioBlock<float> whole (buffer);
    std::vector<int> delayPerBlock;

    // Blocks are processed by hand so the time can change between calls; delayPerBlock records
    // round(rate x time) as it stands at each block's start.
    for (int b = 0; b < 8; ++b)
    {
        if (b == 3)
            rig.set ("S1_DEL_TIME_L", 0.004f);
        if (b == 6)
            rig.set ("S1_DEL_TIME_L", 0.0f);
        delayPerBlock.push_back (juce::roundToInt (sampleRate * rig.raw ("S1_DEL_TIME_L")));

        auto block = whole.getSubBlock ((size_t) (b * blockSize), blockSize);
        delay.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    // 0.004 x 44100 = 176.4 rounds to 176, which confirms the stored time.
    ASSERT_EQ (delayPerBlock[3], 176);

    DelayFeedbackReference reference (sampleRate, rig.raw ("S1_DEL_HP"), rig.raw ("S1_DEL_LP"), rig.raw ("S1_DEL_FB"));
    std::vector<float> expected;
    // Only the left channel is compared. The reference uses the delay of the block each sample
    // falls in, so any change taking effect mid-block would mismatch.
    for (int n = 0; n < input.getNumSamples(); ++n)
        expected.push_back (reference.process (input.getSample (0, n), delayPerBlock[(size_t) (n / blockSize)]));

    EXPECT_EQ (firstMismatch (channelOf (buffer, 0), expected), -1);
}

TEST_F (DelayFxTest, FilterCoefficientsFollowEveryBlockWithoutAllocatingAndKeepTheirState)
{
    constexpr double sampleRate = 48000.0;
    prepare (sampleRate);
    // Zero time and feedback make each output the filtered tanh of the previous input sample.
    configure ({ 0.0f, 0.0f, 0.0f, false });

    const auto input = TestSignals::noise (2, blockSize * 6, 0.8f);
    auto buffer = input;
    RepeatFilterReference reference (sampleRate, 20.0f, 20000.0f);
    // Each row holds the high-pass and low-pass cutoffs in Hz for one block.
    const float cutoffs[][2] = { { 20, 20000 }, { 800, 3000 }, { 5000, 6000 }, { 120, 15000 }, { 20, 400 }, { 2000, 20000 } };

    std::vector<float> actual, expected;
    std::size_t allocations = 0;
    juce::dsp::AudioBlock<float> whole (buffer);

    for (int b = 0; b < 6; ++b)
    {
        rig.set ("S1_DEL_HP", cutoffs[b][0]);
        rig.set ("S1_DEL_LP", cutoffs[b][1]);
        reference.setCutoffs (sampleRate, rig.raw ("S1_DEL_HP"), rig.raw ("S1_DEL_LP"));

        auto block = whole.getSubBlock ((size_t) (b * blockSize), blockSize);
        {
            // Counts allocations only while process runs; the total over all six blocks must be
            // zero.
            AllocationCounter counter;
            delay.process (juce::dsp::ProcessContextReplacing<float> (block));
            allocations += counter.count();
        }

        for (int i = 0; i < blockSize; ++i)
        {
            const int n = b * blockSize + i;
            actual.push_back (buffer.getSample (0, n));
            expected.push_back (reference.process (n >= 1 ? std::tanh (input.getSample (0, n - 1)) : 0.0f));
        }
    }

    EXPECT_EQ (firstMismatch (actual, expected), -1);
    EXPECT_EQ (allocations, 0u);
}

TEST_F (DelayFxTest, PingPongStartsLeftFromTheHalvedMonoSumThenAlternates)
{
    constexpr double sampleRate = 44100.0;
    constexpr int period = 45; // 1 ms at 44.1 kHz is 44 samples, plus the one-sample minimum
    prepare (sampleRate);
    // The right time of 0.005 s is set, but the windows below assume a 45-sample period on both
    // sides, so ping-pong must follow the left time.
    configure ({ 0.001f, 0.005f, 0.9f, false, true });

    auto buffer = TestSignals::impulse (2, period * 8, { 0.4f, 0.2f });
    run (buffer);

    EXPECT_EQ (TestSignals::peak (buffer, 0, 0, period), 0.0f);
    // The right side stays silent for two periods because it first hears the left line's repeat
    // one period later.
    EXPECT_EQ (TestSignals::peak (buffer, 1, 0, 2 * period), 0.0f);

    auto filter = referenceFilter (sampleRate);
    // The first left repeat is the halved mono sum 0.5 x (0.4 + 0.2) = 0.3, saturated to tanh(0.3)
    // and passed through a filter at rest.
    EXPECT_FLOAT_EQ (buffer.getSample (0, period), filter.process (std::tanh (0.5f * (0.4f + 0.2f))));

    float previousPeak = 1.0f;
    for (int repeat = 1; repeat < 8; ++repeat)
    {
        // Odd repeats land on the left and even ones on the right; the active side must exceed ten
        // times the other and shrink each time.
        const int active = repeat % 2 == 1 ? 0 : 1;
        const float activePeak = TestSignals::peak (buffer, active, repeat * period, period);
        const float otherPeak = TestSignals::peak (buffer, 1 - active, repeat * period, period);

        EXPECT_GT (activePeak, 10.0f * otherPeak) << "repeat " << repeat;
        EXPECT_LT (activePeak, previousPeak) << "repeat " << repeat;
        previousPeak = activePeak;
    }
}

TEST_F (DelayFxTest, PingPongWithoutFeedbackRepeatsOnceOnTheLeft)
{
    constexpr int period = 45;
    prepare (44100.0);
    configure ({ 0.001f, 0.001f, 0.0f, false, true });

    auto buffer = TestSignals::impulse (2, period * 6, { 0.4f, 0.2f });
    run (buffer);

    const float firstRepeat = TestSignals::peak (buffer, 0, period, period);
    EXPECT_GT (firstRepeat, 0.25f);
    // With no feedback nothing reaches the right line, and after the one left repeat only the
    // filter tail remains.
    EXPECT_LT (TestSignals::peak (buffer, 0, 2 * period, 4 * period), 0.01f * firstRepeat); // filter tail only
    EXPECT_EQ (TestSignals::peak (buffer, 1, 0, period * 6), 0.0f);
}

TEST_F (DelayFxTest, WhatEntersTheLinesIsSaturatedToMagnitudeOne)
{
    constexpr double sampleRate = 44100.0;
    prepare (sampleRate);
    configure ({ 0.0f, 0.0f, 0.0f, false });

    auto spike = TestSignals::impulse (2, 64, { 1000.0f, -1000.0f });
    run (spike);

    auto filter = referenceFilter (sampleRate);
    // Advances the reference past sample 0, where the empty line gives zero.
    filter.process (0.0f);
    // tanh(1000) is 1 in float, so the repeat equals the filter's response to a stored value of
    // exactly 1.
    EXPECT_FLOAT_EQ (spike.getSample (0, 1), filter.process (1.0f));
    EXPECT_FLOAT_EQ (spike.getSample (1, 1), -spike.getSample (0, 1));

    // With every stored value within +-1, no output can exceed the filters' absolute impulse sum.
    auto impulseResponse = referenceFilter (sampleRate);
    float absoluteSum = 0.0f;
    // Sums the absolute impulse response over 200000 samples, which bounds the output of any
    // sequence of stored values within +-1.
    for (int n = 0; n < 200000; ++n)
        absoluteSum += std::abs (impulseResponse.process (n == 0 ? 1.0f : 0.0f));

    configure ({ 0.002f, 0.003f, 0.95f, false });
    delay.reset();
    // Noise scaled to 20 drives tanh hard. The lower bound of 0.5 shows the loop carries real
    // signal before the upper bound is checked.
    auto loud = TestSignals::noise (2, 44100, 20.0f);
    run (loud);

    EXPECT_GT (loud.getMagnitude (0, loud.getNumSamples()), 0.5f);
    EXPECT_LE (loud.getMagnitude (0, loud.getNumSamples()), absoluteSum);
}

TEST_F (DelayFxTest, VolumeScalesEveryChannelIncludingExtraOnes)
{
    prepare (44100.0, 3);
    configure ({ 0.0f, 0.0f, 0.0f, false });
    // Volume 0 must silence all three channels; getMagnitude here spans every channel.
    rig.set ("S1_DEL_VOL", 0.0f);

    auto buffer = TestSignals::noise (3, 512);
    run (buffer);
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);

    rig.set ("S1_DEL_VOL", 0.5f);
    auto third = TestSignals::noise (3, 512);
    const auto input = third;
    run (third);
    // The third channel is scaled by the volume but neither delayed nor filtered.
    for (int i = 0; i < 512; ++i)
        EXPECT_FLOAT_EQ (third.getSample (2, i), 0.5f * input.getSample (2, i));
}

class DelayOnMonoBlock : public DelayFxTest, public ::testing::WithParamInterface<bool> {};

TEST_P (DelayOnMonoBlock, RunsTheLeftLineAloneAndLeavesOtherChannelsAlone)
{
    constexpr double sampleRate = 44100.0;
    constexpr float sentinel = 7.0f;
    prepare (sampleRate, 1);
    // The parameter toggles ping-pong. The right time of 0.002 s is set but must not affect a mono
    // block.
    configure ({ 0.001f, 0.002f, 0.0f, false, GetParam() });

    const auto input = TestSignals::noise (2, 1024, 0.8f);
    auto buffer = input;
    // Channel 1 lies outside the mono block handed to the delay, so its sentinel must survive
    // unchanged.
    for (int i = 0; i < 1024; ++i)
        buffer.setSample (1, i, sentinel);

    TestSignals::inBlocks (buffer, blockSize, [this] (const auto& context)
    {
        auto mono = context.getOutputBlock().getSingleChannelBlock (0);
        delay.process (juce::dsp::ProcessContextReplacing<float> (mono));
    });

    // Whether ping-pong is on or off, the mono output is a plain 45-sample left-line repeat with
    // no halved sum.
    EXPECT_EQ (firstMismatch (channelOf (buffer, 0), expectedSingleRepeat (input, 0, 45, sampleRate)), -1);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ (buffer.getSample (1, i), sentinel);
}

INSTANTIATE_TEST_SUITE_P (DelayFx, DelayOnMonoBlock, ::testing::Values (false, true),
                          [] (const auto& testCase) { return testCase.param ? "PingPongOn" : "PingPongOff"; });

TEST_F (DelayFxTest, MonoBlockFeedsBackIntoItsOwnLine)
{
    constexpr int period = 45;
    prepare (44100.0, 1);
    // Ping-pong is on with a single channel, so the repeats must return into the same line.
    configure ({ 0.001f, 0.002f, 0.5f, false, true });

    auto buffer = TestSignals::impulse (1, period * 5, { 0.5f });
    run (buffer);

    float previousPeak = 1.0f;
    for (int repeat = 1; repeat < 5; ++repeat)
    {
        const float repeatPeak = TestSignals::peak (buffer, 0, repeat * period, period);
        // Each repeat is smaller than the last but above a tenth of it, so feedback of 0.5 keeps
        // the echoes going.
        EXPECT_GT (repeatPeak, 0.1f * previousPeak) << "repeat " << repeat;
        EXPECT_LT (repeatPeak, previousPeak) << "repeat " << repeat;
        previousPeak = repeatPeak;
    }
}

TEST_F (DelayFxTest, CutoffsAboveHalfTheSampleRateStayStable)
{
    prepare (22050.0);
    // Both cutoffs of 20 kHz lie above the 11025 Hz Nyquist frequency. With feedback 0.95, the
    // output must still stay finite and below 10.
    configure ({ 0.001f, 0.001f, 0.95f, false, false, 20000.0f, 20000.0f });

    auto buffer = TestSignals::noise (2, 22050, 1.0f);
    run (buffer);

    EXPECT_TRUE (allSamplesFinite (buffer));
    EXPECT_LT (buffer.getMagnitude (0, buffer.getNumSamples()), 10.0f);
}

TEST_F (DelayFxTest, ResetSilencesTheEchoes)
{
    prepare (44100.0);
    configure ({ 0.001f, 0.001f, 0.9f, false });

    auto first = TestSignals::impulse (2, 200, { 0.5f, 0.5f });
    run (first);
    // Echoes still sound in samples 100 to 199 before the reset.
    ASSERT_GT (first.getMagnitude (100, 100), 0.0f);

    delay.reset();
    juce::AudioBuffer<float> silence (2, 2000);
    silence.clear();
    run (silence);
    // After reset, silence in gives silence out, so the reset cleared the lines and the filter
    // memory.
    EXPECT_EQ (silence.getMagnitude (0, 2000), 0.0f);
}
