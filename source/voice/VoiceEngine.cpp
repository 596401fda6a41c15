/*
 * Keeps one engine's oscillators, noise generators and smoothed gain, mix, level and FM-amount
 * values. prepare applies a sample rate and resets every smoother, and setBlockParameters turns
 * the block's settings into smoother targets, pitch ratios and increments. Both set anySmoothing
 * so the next sample reads the new smoother values. pitchSemitones caches the semitones behind
 * each pitchRatio, so pow runs only when they change.
 */
#include "voice/VoiceEngine.h"

#include <cmath>

namespace
{
    // Every smoother ramps over 20 ms, which is 882 samples at 44100 Hz.
    constexpr double smoothingSeconds = 0.02;
}

VoiceEngine::VoiceEngine()
{
    for (auto& oscillator : osc)
        oscillator.setSampleRate (44100.0);

    // The ratios start from pitchSemitones' initial values so that updatePitchRatios can skip any
    // oscillator whose semitones stay the same.
    for (size_t k = 0; k < numOscillators; ++k)
        pitchRatio[k] = std::pow (2.0f, pitchSemitones[k] / 12.0f);
    updateIncrements();
}

void VoiceEngine::prepare (double sampleRate)
{
    for (auto& oscillator : osc)
        oscillator.setSampleRate (sampleRate);

    updateIncrements();

    for (auto* smoother : { &gainSmoother, &sourceMixSmoother, &engineMixSmoother })
        smoother->reset (sampleRate, smoothingSeconds);

    for (size_t k = 0; k < numOscillators; ++k)
    {
        levelSmoothers[k].reset (sampleRate, smoothingSeconds);
        fmAmountSmoothers[k].reset (sampleRate, smoothingSeconds);
    }

    anySmoothing = true; // let the next sample pick up the values the reset settled on
}

void VoiceEngine::setBlockParameters (const EngineParams& params)
{
    // The same settings again would set the same targets, ratios and increments.
    if (hasBlockParameters && params == settings)
        return;

    setTargetUnlessUnchanged (gainSmoother, volumeToGain (params.volume));
    setTargetUnlessUnchanged (sourceMixSmoother, params.fmSourceMix);
    setTargetUnlessUnchanged (engineMixSmoother, params.fmEngineMix);

    for (size_t k = 0; k < numOscillators; ++k)
    {
        setTargetUnlessUnchanged (levelSmoothers[k], levelToGain[k] (params.osc[k].level));
        setTargetUnlessUnchanged (fmAmountSmoothers[k], params.osc[k].fmAmount);
    }

    settings = params;
    hasBlockParameters = true;
    updatePitchRatios();
    updateIncrements();
    anySmoothing = true;
}

bool VoiceEngine::isAnySmootherRamping() const noexcept
{
    bool ramping = gainSmoother.isSmoothing() || sourceMixSmoother.isSmoothing() || engineMixSmoother.isSmoothing();
    for (size_t k = 0; k < numOscillators; ++k)
        ramping = ramping || levelSmoothers[k].isSmoothing() || fmAmountSmoothers[k].isSmoothing();
    return ramping;
}

void VoiceEngine::setNoiseSeeds (juce::int64 fmNoiseSeed, juce::int64 noiseSeed) noexcept
{
    fmNoise.setSeed (fmNoiseSeed);
    noise.setSeed (noiseSeed);
}

void VoiceEngine::updatePitchRatios() noexcept
{
    for (size_t k = 0; k < numOscillators; ++k)
    {
        // For example, tune 7 and transpose 12 give 19 semitones, which is a ratio of 2^(19/12),
        // about 2.997.
        const float semitones = settings.osc[k].tune + settings.transpose;
        if (semitones != pitchSemitones[k])
        {
            pitchSemitones[k] = semitones;
            pitchRatio[k] = std::pow (2.0f, semitones / 12.0f);
        }
    }
}
