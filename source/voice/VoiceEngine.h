#pragma once

#include "voice/CachedDecibelGain.h"
#include "voice/EngineParams.h"
#include "voice/LinearSmoother.h"
#include "voice/NoiseGenerator.h"
#include "voice/NoiseSource.h"
#include "voice/OscillatorState.h"

#include <array>

// One engine of a voice: three oscillators, where oscillator 3 (or white noise, or the other
// engine's previous output) phase-modulates oscillators 1 and 2, plus an audible coloured noise.
// Its level and mix settings reach the sound through 20 ms linear smoothers.
class VoiceEngine
{
public:
    static constexpr int numOscillators = 3;

    VoiceEngine();

    // Stores the sample rate in the oscillators and re-arms the smoothers to 20 ms ramps.
    void prepare (double sampleRate);

    // Once per block: new smoother targets, a copy of the settings and fresh increments.
    void setBlockParameters (const EngineParams& params);
    void setNoiseColourAndLevel (float colour, float decibels) noexcept { noise.setColourAndLevel (colour, decibels); }
    void setNoiseSeeds (juce::int64 fmNoiseSeed, juce::int64 noiseSeed) noexcept;

    // Once per sample, before advanceSmoothers: the note frequency from the voice's glide.
    void setBaseFrequency (float frequencyHz) noexcept
    {
        if (frequencyHz != baseFrequency)
        {
            baseFrequency = frequencyHz;
            updateIncrements();
        }
    }

    // Once per sample, whether the engine is on or not. Once every ramp has ended the smoothed
    // values stay at their targets, so nothing needs to advance until a new target arrives.
    void advanceSmoothers() noexcept
    {
        if (! anySmoothing)
            return;

        gain = gainSmoother.getNextValue();
        sourceMix = sourceMixSmoother.getNextValue();
        engineMix = engineMixSmoother.getNextValue();
        for (size_t k = 0; k < numOscillators; ++k)
        {
            level[k] = levelSmoothers[k].getNextValue();
            fmAmount[k] = fmAmountSmoothers[k].getNextValue();
        }

        anySmoothing = isAnySmootherRamping();
    }

    // One output sample; otherEngineOutput is the other engine's output of the previous sample.
    float process (float otherEngineOutput) noexcept
    {
        if (! settings.on)
            return 0.0f;

        // An oscillator at a gain of exactly 0 would only add a signed zero to the mix, so it
        // just advances its phase; oscillator 3 is still computed while it modulates.
        const bool modulatorHeard = fmAmount[0] != 0.0f || fmAmount[1] != 0.0f;
        const float o3 = sampleOrAdvance (2, 0.0f, modulatorHeard);
        const float fmNoiseSample = 2.0f * fmNoise.nextFloat() - 1.0f;
        const float modulator = (fmNoiseSample * (1.0f - sourceMix) + o3 * sourceMix) * (1.0f - engineMix)
                                + otherEngineOutput * engineMix;
        const float o1 = sampleOrAdvance (0, modulator * fmAmount[0] * 8.0f, false);
        const float o2 = sampleOrAdvance (1, modulator * fmAmount[1] * 8.0f, false);

        return noise.next() + (o1 * level[0] + o2 * level[1] + o3 * level[2]) / 3.0f * gain;
    }

    const EngineParams& getSettings() const noexcept { return settings; }
    const OscillatorState& getOscillator (int index) const noexcept { return osc[(size_t) index]; }
    float getBaseFrequency() const noexcept { return baseFrequency; }

private:
    friend class VoiceBank;

    float sampleOrAdvance (size_t index, float phaseOffset, bool neededAsModulator) noexcept
    {
        auto& oscillator = osc[index];
        if (level[index] == 0.0f && ! neededAsModulator)
        {
            oscillator.advance();
            return 0.0f;
        }
        const auto& p = settings.osc[index];
        return oscillator.nextSample (p.wave, p.width, phaseOffset);
    }

    void updateIncrements() noexcept
    {
        for (size_t k = 0; k < numOscillators; ++k)
            osc[k].setFrequency (baseFrequency * pitchRatio[k]);
    }

    void updatePitchRatios() noexcept;
    bool isAnySmootherRamping() const noexcept;

    // The modulating noise is always plain white noise at full level: its generator alone.
    NoiseGenerator fmNoise;
    NoiseSource noise { 0.5f, 0.0f };
    std::array<OscillatorState, numOscillators> osc;
    EngineParams settings;
    bool hasBlockParameters = false; // settings holds the last block's snapshot, not the initial one
    float baseFrequency = 440.0f;

    // 2^(semitones / 12) per oscillator, recomputed only when its semitones change.
    std::array<float, numOscillators> pitchSemitones {};
    std::array<float, numOscillators> pitchRatio {};

    // Engine volume and oscillator levels: exactly 0 at -70 dB and below.
    static constexpr float levelFloorDecibels = -70.0f;
    CachedDecibelGain volumeToGain { levelFloorDecibels };
    std::array<CachedDecibelGain, numOscillators> levelToGain { CachedDecibelGain (levelFloorDecibels),
                                                                CachedDecibelGain (levelFloorDecibels),
                                                                CachedDecibelGain (levelFloorDecibels) };

    LinearSmoother gainSmoother, sourceMixSmoother, engineMixSmoother;
    std::array<LinearSmoother, numOscillators> levelSmoothers, fmAmountSmoothers;

    // False once every smoother has reached its target; the values below then are the targets.
    bool anySmoothing = true;

    // This sample's smoothed values.
    float gain = 0.0f, sourceMix = 0.0f, engineMix = 0.0f;
    std::array<float, numOscillators> level {}, fmAmount {};
};
