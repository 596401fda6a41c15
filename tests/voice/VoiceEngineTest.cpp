/*
 * Tests a single VoiceEngine one sample at a time; render calls advanceSmoothers and then process
 * for each sample. settledEngine gives each engine fixed noise seeds, so two engines built the
 * same way produce identical output. The cases check how oscillator levels and engine volume scale
 * the sum and that -70 dB gives exact silence. They also check that noise bypasses the engine
 * volume and that a switched-off engine freezes its phases and noise. Further cases cover the
 * three FM sources, pitch increments in semitones, and the 20 ms linear gain ramp, which applies
 * only to a prepared engine.
 */
#include "voice/VoiceEngine.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    // 0.02 s × 48000 = 960 samples.
    constexpr int smoothingSteps = 960; // 20 ms at 48 kHz

    // Engine 1 at its defaults with a 0 dB sine on oscillator 1.
    EngineParams singleSine()
    {
        EngineParams p;
        p.osc[0].level = 0.0f;
        return p;
    }

    // An engine that already sits at the given settings (set before prepare, so no ramps).
    VoiceEngine settledEngine (const EngineParams& p, float frequency = 440.0f)
    {
        VoiceEngine engine;
        engine.setBlockParameters (p);
        engine.prepare (sampleRate);
        // Fixed seeds make the noise repeat, so renders of twin engines can be compared for
        // equality.
        engine.setNoiseSeeds (1, 2);
        engine.setBaseFrequency (frequency);
        return engine;
    }

    // advanceSmoothers must come before each process call, or the gain ramps would not move.
    // otherEngine stands in for the other engine's output sample and feeds cross-engine FM.
    std::vector<float> render (VoiceEngine& engine, int n, float otherEngine = 0.0f)
    {
        std::vector<float> out ((size_t) n);
        for (auto& s : out)
        {
            engine.advanceSmoothers();
            s = engine.process (otherEngine);
        }
        return out;
    }

    float peak (const std::vector<float>& x)
    {
        float p = 0.0f;
        for (float v : x)
            p = std::max (p, std::abs (v));
        return p;
    }
}

TEST (VoiceEngineMix, SingleOscillatorAtZeroDecibelsPeaksNearOneThird)
{
    auto engine = settledEngine (singleSine());
    // The oscillator sum is divided by three, so one sine at 0 dB peaks at 1/3; 4800 samples at
    // 440 Hz cover 44 cycles.
    EXPECT_NEAR (peak (render (engine, 4800)), 1.0f / 3.0f, 1.0e-4f);
}

TEST (VoiceEngineMix, OscillatorLevelsAndEngineVolumeScaleTheSum)
{
    auto p = singleSine();
    p.osc[0].wave = p.osc[1].wave = p.osc[2].wave = OscillatorState::Wave::square;
    p.osc[1].level = -6.0f;
    p.osc[2].level = -12.0f;
    p.volume = 6.0f;
    auto engine = settledEngine (p, 10.0f); // 4800 samples per cycle: flat +1 at the start

    const auto out = render (engine, 100);
    // Worked value: -6 dB is 0.50118723, -12 dB is 0.25118864 and +6 dB is 1.9952623. So (1 +
    // 0.5012 + 0.2512) / 3 × 1.9953 ≈ 1.1655, read at sample 50 while every square is still at +1.
    const float expected = (1.0f + 0.50118723f + 0.25118864f) / 3.0f * 1.9952623f;
    EXPECT_NEAR (out[50], expected, 1.0e-5f);
}

struct SilenceCase
{
    const char* name;
    float oscLevel, volume;
};

class VoiceEngineFloor : public ::testing::TestWithParam<SilenceCase> {};

// -70 dB on either the oscillator or the engine volume must give exact 0.0, not merely a tiny
// value.
TEST_P (VoiceEngineFloor, MinusSeventyDecibelsIsExactlySilent)
{
    auto p = singleSine();
    p.osc[0].level = GetParam().oscLevel;
    p.volume = GetParam().volume;
    auto engine = settledEngine (p);

    for (float s : render (engine, 1000))
        ASSERT_EQ (s, 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Levels, VoiceEngineFloor,
                          ::testing::Values (SilenceCase { "OscillatorLevel", -70.0f, 0.0f },
                                             SilenceCase { "EngineVolume", 0.0f, -70.0f }),
                          CaseName());

TEST (VoiceEngineMix, NoiseIsAddedAfterTheEngineVolume)
{
    auto p = singleSine();
    p.volume = -70.0f;
    auto engine = settledEngine (p);
    engine.setNoiseColourAndLevel (0.5f, 0.0f);

    const auto out = render (engine, 1000);
    // The engine volume at -70 silences the oscillators, yet the 0 dB noise still peaks above 0.9,
    // so the noise is not scaled by that volume.
    EXPECT_GT (peak (out), 0.9f);
    EXPECT_LT (peak (out), 1.0f + 1.0e-6f);
}

TEST (VoiceEngineSwitch, OffEngineIsSilentAndResumesFromItsOldPhases)
{
    auto p = singleSine();
    p.osc[0].wave = OscillatorState::Wave::saw;
    p.osc[2].level = -3.0f;
    p.osc[0].fmAmount = 0.3f;
    p.fmSourceMix = 0.5f;
    auto switched = settledEngine (p, 300.0f);
    auto reference = settledEngine (p, 300.0f);
    switched.setNoiseColourAndLevel (0.2f, -20.0f);
    reference.setNoiseColourAndLevel (0.2f, -20.0f);

    // The reference is never switched off. Matching its next 500 samples after 700 silent ones
    // shows that the off engine advanced neither its phases nor its noise.
    EXPECT_EQ (render (switched, 500), render (reference, 500));

    p.on = false;
    switched.setBlockParameters (p);
    for (float s : render (switched, 700))
        ASSERT_EQ (s, 0.0f);

    p.on = true;
    switched.setBlockParameters (p);
    EXPECT_EQ (render (switched, 500), render (reference, 500)) << "phases and noise continue where they stopped";
}

TEST (VoiceEngineFm, OscillatorThreeModulatesEvenWhenItIsSilent)
{
    auto p = singleSine();
    p.fmSourceMix = 1.0f; // oscillator 3 alone is the modulator
    p.osc[2].level = -70.0f;
    auto plainEngine = settledEngine (p);
    const auto plain = render (plainEngine, 2000);

    p.osc[0].fmAmount = 0.2f;
    auto modulated = settledEngine (p);
    const auto out = render (modulated, 2000);

    double difference = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
        difference += std::abs (out[i] - plain[i]);
    // Mean absolute difference per sample; a silent oscillator 3 still drives FM because its level
    // only scales what is heard.
    EXPECT_GT (difference / 2000.0, 0.05);
}

TEST (VoiceEngineFm, CrossEngineMixUsesTheOtherEnginesOutput)
{
    auto p = singleSine();
    p.osc[0].fmAmount = 1.0f;
    p.fmEngineMix = 1.0f;
    auto unmodulatedParams = singleSine();

    // The other engine silent: no modulation at all.
    auto crossSilent = settledEngine (p);
    auto plain = settledEngine (unmodulatedParams);
    // With a constant 0 from the other engine, full FM amount adds no phase shift, so the output
    // matches bit for bit.
    EXPECT_EQ (render (crossSilent, 1000, 0.0f), render (plain, 1000));

    // A constant other engine of 0.125 shifts the phase by 0.125 x 8 = 1 cycle: the same sound.
    auto crossShifted = settledEngine (p);
    auto plainAgain = settledEngine (unmodulatedParams);
    const auto shifted = render (crossShifted, 1000, 0.125f);
    const auto reference = render (plainAgain, 1000);
    for (size_t i = 0; i < shifted.size(); ++i)
        ASSERT_NEAR (shifted[i], reference[i], 1.0e-5f);

    // 0.0625 is half a cycle: the sine is inverted.
    auto crossHalf = settledEngine (p);
    const auto inverted = render (crossHalf, 1000, 0.0625f);
    for (size_t i = 0; i < inverted.size(); ++i)
        ASSERT_NEAR (inverted[i], -reference[i], 1.0e-5f);
}

TEST (VoiceEngineFm, NoiseSourceModulatesWhenTheSourceMixIsZero)
{
    auto p = singleSine();
    p.osc[0].fmAmount = 0.1f;
    p.fmSourceMix = 0.0f;
    auto a = settledEngine (p);
    auto b = settledEngine (p);
    auto c = settledEngine (p);
    // Only engine c gets a different first seed; since the noise is the modulator here, its output
    // must differ while a and b stay identical.
    c.setNoiseSeeds (7, 2);

    const auto first = render (a, 500);
    EXPECT_EQ (first, render (b, 500));
    EXPECT_NE (first, render (c, 500));
}

TEST (VoiceEnginePitch, TuneAndTransposeAddUpInSemitones)
{
    auto p = singleSine();
    p.transpose = 7.0f;
    p.osc[0].tune = 12.0f;
    p.osc[1].tune = -24.5f;
    auto engine = settledEngine (p, 220.0f);

    // Increment = base × 2^(semitones / 12) / sample rate. Oscillator 1 gets 12 + 7 = 19
    // semitones, oscillator 2 gets -24.5 + 7 = -17.5, and oscillator 3 gets only the transpose of
    // 7.
    EXPECT_FLOAT_EQ (engine.getOscillator (0).getIncrement(), 220.0f * std::pow (2.0f, 19.0f / 12.0f) / 48000.0f);
    EXPECT_FLOAT_EQ (engine.getOscillator (1).getIncrement(), 220.0f * std::pow (2.0f, -17.5f / 12.0f) / 48000.0f);
    EXPECT_FLOAT_EQ (engine.getOscillator (2).getIncrement(), 220.0f * std::pow (2.0f, 7.0f / 12.0f) / 48000.0f);

    engine.setBaseFrequency (440.0f);
    // Changing the base frequency recomputes the increments with the same semitone offsets.
    EXPECT_FLOAT_EQ (engine.getOscillator (2).getIncrement(), 440.0f * std::pow (2.0f, 7.0f / 12.0f) / 48000.0f);
}

TEST (VoiceEnginePitch, SilentOscillatorsKeepRunning)
{
    auto engine = settledEngine (singleSine(), 480.0f); // oscillators 2 and 3 at -70 dB
    render (engine, 37);

    const float expected = engine.getOscillator (0).getPhase();
    // After 37 samples at one base frequency, all three phases are equal, so the silent
    // oscillators 2 and 3 still advanced.
    EXPECT_GT (expected, 0.0f);
    EXPECT_EQ (engine.getOscillator (1).getPhase(), expected);
    EXPECT_EQ (engine.getOscillator (2).getPhase(), expected);
}

TEST (VoiceEngineSmoothing, LevelChangeRampsLinearlyOverTwentyMilliseconds)
{
    auto p = singleSine();
    p.osc[0].wave = OscillatorState::Wave::square;
    p.volume = -70.0f;
    auto engine = settledEngine (p, 10.0f); // the square stays at +1 for 2400 samples

    p.volume = 0.0f;
    engine.setBlockParameters (p);
    const auto out = render (engine, smoothingSteps + 10);

    // The gain rises linearly from -70 dB (exactly 0) to 1 over 960 samples, giving (i + 1) / 960
    // / 3 at sample i. For example, sample 479 gives 480 / 960 / 3 = 1/6.
    for (int i : { 1, 99, 479, 958 }) // sample 0 sits on the square's rising edge
        EXPECT_NEAR (out[(size_t) i], (float) (i + 1) / smoothingSteps / 3.0f, 1.0e-5f) << "sample " << i;
    // The ramp ends on its last step and then holds at 1/3.
    EXPECT_FLOAT_EQ (out[smoothingSteps - 1], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ (out[smoothingSteps + 5], 1.0f / 3.0f);
}

TEST (VoiceEngineSmoothing, UnpreparedEngineJumpsToNewLevels)
{
    VoiceEngine engine;
    auto p = singleSine();
    p.osc[0].wave = OscillatorState::Wave::square;
    engine.setBlockParameters (p);
    engine.setBaseFrequency (10.0f);

    const auto out = render (engine, 10);
    // Without prepare the engine has no sample rate to ramp over, so the full 1/3 is already there
    // at sample 5.
    EXPECT_FLOAT_EQ (out[5], 1.0f / 3.0f);
}

// Settings that equal the last block's are skipped; the first block's settings must take effect
// even when they equal the engine's initial snapshot. Here the first block (all defaults, engine
// volume 0 dB) starts the engine gain's ramp; an engine that got a harmlessly different first
// block must sound the same from then on.
TEST (VoiceEngineSmoothing, FirstBlockEqualToTheInitialSettingsStillTakesEffect)
{
    EngineParams harmlessDifference;
    // Differs from the defaults only in a setting that cannot change the sound, so any difference
    // in output must come from the first block being skipped.
    harmlessDifference.osc[2].width = 0.6f; // a silent sine ignores its width

    std::vector<float> outputs[2];
    for (int variant = 0; variant < 2; ++variant)
    {
        VoiceEngine engine;
        engine.prepare (sampleRate);
        engine.setNoiseSeeds (1, 2);
        engine.setBaseFrequency (440.0f);

        engine.setBlockParameters (variant == 0 ? EngineParams {} : harmlessDifference);
        render (engine, smoothingSteps / 2);
        engine.setBlockParameters (singleSine());
        outputs[variant] = render (engine, smoothingSteps);
    }

    // Guards against passing by comparing two silent renders.
    EXPECT_GT (*std::max_element (outputs[1].begin(), outputs[1].end()), 0.1f);
    EXPECT_EQ (outputs[0], outputs[1]);
}
