#include "visualisers/DisplayTaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    constexpr int fftSize = DisplayTaps::fftSize;
    constexpr int scopeSize = DisplayTaps::scopeSize;

    float sine (int i, float amplitude = 0.5f, float period = 100.0f)
    {
        return amplitude * std::sin (juce::MathConstants<float>::twoPi * (float) i / period);
    }

    std::vector<float> scope (const DisplayTaps& taps)
    {
        std::vector<float> samples (scopeSize);
        for (int i = 0; i < scopeSize; ++i)
            samples[(size_t) i] = taps.getScopeSample (i);
        return samples;
    }
}

TEST (ScopeTap, SilenceAndPositiveOnlySignalsNeverTrigger)
{
    DisplayTaps taps;
    for (int i = 0; i < 10000; ++i)
        taps.pushSample (0.0f);
    for (int i = 0; i < 10000; ++i)
        taps.pushSample (0.5f + sine (i, 0.4f)); // swings 0.1 .. 0.9: never dips below -0.05

    EXPECT_FALSE (taps.isScopeCapturing());
    for (float s : scope (taps))
        ASSERT_EQ (s, 0.0f);
}

TEST (ScopeTap, SineIsCapturedFromItsRisingCrossing)
{
    DisplayTaps taps;
    // Start at the downward zero crossing, so the first dip arms the trigger; stop before
    // the capture could be re-armed.
    for (int i = 50; i < 640; ++i)
        taps.pushSample (sine (i));

    // The first crossing of +0.05 after the dip: sample 101 of the 100-sample period.
    int crossing = 100;
    while (sine (crossing) < 0.05f)
        ++crossing;

    const auto captured = scope (taps);
    for (int k = 0; k < scopeSize; ++k)
        ASSERT_EQ (captured[(size_t) k], sine (crossing + k)) << "sample " << k;
    EXPECT_GE (captured[0], 0.05f);
    EXPECT_LT (sine (crossing - 1), 0.05f);
}

TEST (ScopeTap, NextCaptureNeedsANewDipAndCrossing)
{
    DisplayTaps taps;
    int i = 0;
    for (; i < 60; ++i)
        taps.pushSample (-0.5f); // arms
    for (int k = 0; k < scopeSize; ++k, ++i)
        taps.pushSample (0.1f + 0.0001f * (float) k); // fires on the first sample and fills
    ASSERT_FALSE (taps.isScopeCapturing());
    const auto first = scope (taps);
    EXPECT_FLOAT_EQ (first[0], 0.1f);

    // Rising above the threshold again without a dip: no new capture.
    for (int k = 0; k < 100; ++k)
        taps.pushSample (k % 2 == 0 ? 0.0f : 0.9f);
    EXPECT_EQ (scope (taps), first);

    // A dip and a crossing start the next one.
    taps.pushSample (-0.2f);
    taps.pushSample (0.3f);
    EXPECT_TRUE (taps.isScopeCapturing());
    EXPECT_EQ (taps.getScopeSample (0), 0.3f);
    EXPECT_EQ (taps.getScopeSample (1), first[1]) << "the rest of the old frame stays until overwritten";
}

TEST (ScopeTap, CrossingMustComeFromBelowTheFireThreshold)
{
    DisplayTaps taps;
    taps.pushSample (-0.1f); // armed
    taps.pushSample (0.04f);
    taps.pushSample (0.05f); // rises through +0.05 from 0.04: fires here
    EXPECT_TRUE (taps.isScopeCapturing());
    EXPECT_EQ (taps.getScopeSample (0), 0.05f);
}

class SpectrumTap : public ::testing::Test
{
protected:
    void push (int n, int start = 0)
    {
        for (int i = 0; i < n; ++i)
            taps.pushSample ((float) (start + i));
    }

    DisplayTaps taps;
};

TEST_F (SpectrumTap, HandsOverABlockOnlyWhenTheNextSampleArrives)
{
    push (fftSize);
    EXPECT_FALSE (taps.nextFftBlockReady.load());

    push (1, fftSize);
    ASSERT_TRUE (taps.nextFftBlockReady.load());
    for (int i = 0; i < fftSize; ++i)
        ASSERT_EQ (taps.fftData[(size_t) i], (float) i);
    for (int i = fftSize; i < 2 * fftSize; ++i)
        ASSERT_EQ (taps.fftData[(size_t) i], 0.0f);
}

TEST_F (SpectrumTap, BlocksCollectedWhileTheAnalyserIsBusyAreDropped)
{
    push (fftSize + 1);
    ASSERT_TRUE (taps.nextFftBlockReady.load());

    // The analyser has transformed the data in place but not yet released it.
    taps.fftData.fill (-1.0f);
    push (3 * fftSize, fftSize + 1);
    EXPECT_TRUE (taps.nextFftBlockReady.load());
    EXPECT_EQ (taps.fftData[0], -1.0f);

    // Released: the next complete block (the fourth, starting at 3 x 2048) is handed over,
    // and the zero padding is restored.
    taps.nextFftBlockReady = false;
    push (fftSize, 4 * fftSize + 1);
    ASSERT_TRUE (taps.nextFftBlockReady.load());
    EXPECT_EQ (taps.fftData[0], (float) (4 * fftSize));
    EXPECT_EQ (taps.fftData[fftSize - 1], (float) (5 * fftSize - 1));
    EXPECT_EQ (taps.fftData[fftSize], 0.0f);
    EXPECT_EQ (taps.fftData[2 * fftSize - 1], 0.0f);
}

TEST (TapMix, StereoIsAveragedAndMonoTakesTheOnlyChannel)
{
    struct Case { int channels; float left, right, mono; };
    const Case cases[] = { { 2, 0.5f, -0.3f, 0.1f }, { 1, 0.7f, 0.0f, 0.7f }, { 3, 0.2f, 0.4f, 0.3f } };

    for (const auto& c : cases)
    {
        DisplayTaps taps;
        juce::AudioBuffer<float> buffer (c.channels, fftSize + 1);
        buffer.clear();
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            buffer.setSample (0, i, c.left);
            if (c.channels > 1)
                buffer.setSample (1, i, c.right);
        }

        taps.pushBlock (buffer, buffer.getNumSamples());

        ASSERT_TRUE (taps.nextFftBlockReady.load());
        EXPECT_FLOAT_EQ (taps.fftData[5], c.mono) << c.channels << " channels";
    }
}

TEST (TapMix, OnlyTheGivenNumberOfSamplesIsPushed)
{
    DisplayTaps taps;
    juce::AudioBuffer<float> buffer (2, fftSize + 1);
    buffer.clear();

    taps.pushBlock (buffer, fftSize);
    EXPECT_FALSE (taps.nextFftBlockReady.load());
    taps.pushBlock (buffer, 1);
    EXPECT_TRUE (taps.nextFftBlockReady.load());
}
