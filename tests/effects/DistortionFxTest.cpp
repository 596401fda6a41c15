/*
 * Checks the distortion effect under the S2_ prefix: each curve applied to the driven input, a
 * one-pole tone filter, separate filter memory per channel, reset and output gain. Tests run a
 * constant input through a single block, negated on the right channel. They predict the first
 * samples of the filter's step response from rest using the coefficient toneFeedback computes.
 */
#include "FxTestRig.h"

#include "effects/DistortionFx.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

class DistortionFxTest : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 44100.0;

    DistortionFxTest()
    {
        distortion.prepare ({ sampleRate, 64, 2 });
    }

    // Runs a constant input on both channels (the right one negated) through one block.
    juce::AudioBuffer<float> runConstant (float input, int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            buffer.setSample (0, i, input);
            buffer.setSample (1, i, -input);
        }
        juce::dsp::AudioBlock<float> block (buffer);
        distortion.process (juce::dsp::ProcessContextReplacing<float> (block));
        return buffer;
    }

    // One-pole feedback coefficient exp(-2 pi f / 44100). 200 Hz gives exp(-0.0285) = 0.9719, 2
    // kHz gives 0.7521 and 20 kHz gives 0.0579.
    static float toneFeedback (float toneHz) { return std::exp (-6.2831855f * toneHz / (float) sampleRate); }

    FxTestRig rig;
    DistortionFx distortion { rig.tree(), "S2_" };
};

struct CurveCase
{
    const char* name;
    // shaped is the curve's output for drive x input, before the tone filter and output gain.
    float curve, drive, input, shaped;
};

class DistortionCurves : public DistortionFxTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P (DistortionCurves, ShapesTheDrivenInputThenFiltersAndScalesIt)
{
    const auto& param = GetParam();
    rig.storeRaw ("S2_DIST_TYPE", param.curve);
    rig.set ("S2_DIST_DRIVE", param.drive);
    rig.set ("S2_DIST_TONE", 20000.0f);
    rig.set ("S2_DIST_OUT", 0.5f);

    const auto output = runConstant (param.input, 2);

    // The one-pole tone filter starts from rest: y0 = a f, y1 = a f + b y0.
    const float u = toneFeedback (rig.raw ("S2_DIST_TONE"));
    const float first = (1.0f - u) * param.shaped;
    EXPECT_NEAR (output.getSample (0, 0), 0.5f * first, 1.0e-5f);
    EXPECT_NEAR (output.getSample (0, 1), 0.5f * ((1.0f - u) * param.shaped + u * first), 1.0e-5f);
}

// Worked curves: tanh(2 x 0.5) = 0.7616, atan(20) x 2 / pi = 0.968, and hard clip limits 2.5 to 1.
// Foldback reflects once above 1 (x becomes 2 - x) and then once below -1 (x becomes -2 - x). So
// 3.5 goes to -1.5 then -0.5, 7 goes to -5 then 3, and -3.5 goes to 1.5. Curve 9 returns drive x
// input unchanged.
INSTANTIATE_TEST_SUITE_P (
    DistortionFx, DistortionCurves,
    ::testing::Values (
        CurveCase { "Tanh", 0, 2.0f, 0.5f, 0.7615942f },
        CurveCase { "AtanScaledToUnity", 1, 20.0f, 1.0f, 0.9681955f },
        CurveCase { "HardClipLimits", 2, 5.0f, 0.5f, 1.0f },
        CurveCase { "HardClipPassesSmallSignals", 2, 1.0f, -0.3f, -0.3f },
        CurveCase { "FoldbackOnce", 3, 3.5f, 1.0f, -0.5f },
        CurveCase { "FoldbackUpperThenLowerOnly", 3, 7.0f, 1.0f, 3.0f },
        CurveCase { "FoldbackFromBelow", 3, 1.0f, -3.5f, 1.5f },
        CurveCase { "UnknownCurvePassesDrivenInput", 9, 2.0f, 0.25f, 0.5f }),
    CaseName());

TEST_F (DistortionFxTest, RightChannelHasItsOwnFilterMemory)
{
    rig.storeRaw ("S2_DIST_TYPE", 2);
    rig.set ("S2_DIST_DRIVE", 1.0f);
    rig.set ("S2_DIST_TONE", 200.0f);
    rig.set ("S2_DIST_OUT", 1.0f);

    // At 200 Hz the filter is far from settled over 32 samples, so exact mirroring requires each
    // channel to keep its own state.
    const auto output = runConstant (0.5f, 32);
    for (int i = 0; i < 32; ++i)
        EXPECT_FLOAT_EQ (output.getSample (1, i), -output.getSample (0, i));
}

struct ToneCase
{
    float toneHz, expectedFeedback;
};

class DistortionTone : public DistortionFxTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P (DistortionTone, StepResponseFollowsTheOnePoleCoefficient)
{
    const auto& param = GetParam();
    rig.storeRaw ("S2_DIST_TYPE", 2);
    rig.set ("S2_DIST_DRIVE", 1.0f);
    rig.set ("S2_DIST_OUT", 1.0f);
    rig.storeRaw ("S2_DIST_TONE", param.toneHz);

    ASSERT_NEAR (toneFeedback (param.toneHz), param.expectedFeedback, 1.0e-3f);

    const auto output = runConstant (0.5f, 11);
    const float u = param.expectedFeedback;
    EXPECT_NEAR (output.getSample (0, 0), 0.5f * (1.0f - u), 1.0e-3f);
    // After 11 samples of a constant 0.5, the one-pole output is 0.5 x (1 - u^11), the sum of the
    // geometric series.
    EXPECT_NEAR (output.getSample (0, 10), 0.5f * (1.0f - std::pow (u, 11.0f)), 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (DistortionFx, DistortionTone,
                          ::testing::Values (ToneCase { 200.0f, 0.9719f }, ToneCase { 20000.0f, 0.0579f },
                                             ToneCase { 2000.0f, 0.7521f }));

TEST_F (DistortionFxTest, ResetClearsTheToneMemory)
{
    rig.storeRaw ("S2_DIST_TYPE", 2);
    rig.set ("S2_DIST_TONE", 200.0f);
    rig.set ("S2_DIST_OUT", 1.0f);

    const auto fresh = runConstant (0.5f, 1);
    // Advances the filter state so the reset has memory to clear.
    runConstant (0.5f, 64);
    distortion.reset();
    const auto afterReset = runConstant (0.5f, 1);

    EXPECT_EQ (afterReset.getSample (0, 0), fresh.getSample (0, 0));
}

TEST_F (DistortionFxTest, ZeroOutputGainSilencesTheEffect)
{
    rig.set ("S2_DIST_DRIVE", 20.0f);
    rig.set ("S2_DIST_OUT", 0.0f);

    const auto output = runConstant (0.7f, 64);
    // Drive 20 would push every curve to large values, yet output gain 0 must leave exact zeros on
    // both channels.
    EXPECT_EQ (output.getMagnitude (0, 64), 0.0f);
}
