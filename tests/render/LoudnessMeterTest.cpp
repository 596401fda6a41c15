#include "LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr double sampleRate = 48000.0;

    juce::AudioBuffer<float> stereoSine (double frequency, float amplitude, double seconds, float offset = 0.0f)
    {
        juce::AudioBuffer<float> audio (2, (int) (seconds * sampleRate));
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const auto value = offset + amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);
            audio.setSample (0, i, value);
            audio.setSample (1, i, value);
        }
        return audio;
    }
}

// BS.1770 calibrates its scale so that a 997 Hz sine at 0 dBFS in one channel reads -3.01 LUFS;
// in both channels it reads 0 LUFS. Between samples a sine of a quarter of the sample rate at a
// 45 degree phase peaks 3 dB above its samples, which only an oversampled peak meter sees.
TEST (LoudnessMeter, ReadsTheCalibrationSineAndThePeakBetweenSamples)
{
    const auto calibration = LoudnessMeter::measure (stereoSine (997.0, 0.5f, 5.0), sampleRate);
    EXPECT_NEAR (calibration.integratedLufs, -6.02f, 0.1f);
    EXPECT_NEAR (calibration.truePeakDecibels, -6.02f, 0.1f);

    juce::AudioBuffer<float> between (2, (int) sampleRate);
    between.clear();
    const float samples[] = { 0.5f, 0.5f, -0.5f, -0.5f };
    for (int i = 0; i < between.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            between.setSample (c, i, samples[i % 4]);
    const auto result = LoudnessMeter::measure (between, sampleRate);
    EXPECT_NEAR (result.truePeakDecibels, 20.0f * std::log10 (0.5f * std::sqrt (2.0f)), 0.3f);
}

TEST (LoudnessMeter, ReadsTheOffsetOfItsWorstSecondAndSilenceAsSilence)
{
    auto audio = stereoSine (100.0, 0.5f, 4.0);
    for (int i = 0; i < (int) sampleRate; ++i)
        audio.addSample (1, i, 0.01f);

    EXPECT_NEAR (LoudnessMeter::measure (audio, sampleRate).dcDecibels, -40.0f, 0.2f);
    EXPECT_LT (LoudnessMeter::measure (stereoSine (100.0, 0.5f, 4.0), sampleRate).dcDecibels, -80.0f);

    juce::AudioBuffer<float> silence (2, (int) sampleRate);
    silence.clear();
    const auto silent = LoudnessMeter::measure (silence, sampleRate);
    EXPECT_EQ (silent.integratedLufs, LoudnessMeter::silence);
    EXPECT_EQ (silent.truePeakDecibels, LoudnessMeter::silence);
    EXPECT_EQ (silent.dcDecibels, LoudnessMeter::silence);
}
