#pragma once

#include "parameters/ParameterChoices.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

// One band-limited oscillator: its running phase (in cycles) and phase increment, and the
// wave shapes with polynomial band-limited step (saw, square) and ramp (triangle) corrections.
// All arithmetic is single precision.
class OscillatorState
{
public:
    using Wave = ParameterChoices::OscillatorWave;

    void setSampleRate (double newSampleRate) noexcept;
    double getSampleRate() const noexcept { return sampleRate; }

    // Frequencies above half the sample rate run at exactly half the sample rate.
    void setFrequency (float frequencyHz) noexcept
    {
        increment = std::min (frequencyHz, nyquist) / rate;
    }

    float getPhase() const noexcept { return phase; }
    float getIncrement() const noexcept { return increment; }

    // One sample of the wave read at phase + phaseOffset (cycles), then the phase advances.
    // The width is the fraction of the cycle before the triangle's peak and the square's fall.
    float nextSample (Wave wave, float width, float phaseOffset) noexcept
    {
        // The phase always lies in [0, 1), so without a phase offset it is the read position.
        float t = phase;
        if (phaseOffset != 0.0f)
        {
            const float position = phase + phaseOffset;
            t = position - std::floor (position);
        }

        const float value = shape (wave, width, t);
        advance();
        return value;
    }

    // Advances the phase without computing a sample, for an oscillator nobody hears.
    void advance() noexcept
    {
        phase += increment;
        if (phase >= 1.0f)
            phase -= 1.0f;
    }

    // Band-limited step residual at position t for a step at 0 (1 cycle = 1).
    float stepResidual (float t) const noexcept
    {
        if (t < increment)
        {
            const float x = t / increment;
            return 2.0f * x - x * x - 1.0f;
        }
        if (t > 1.0f - increment)
        {
            const float x = (t - 1.0f) / increment;
            return x * x + 2.0f * x + 1.0f;
        }
        return 0.0f;
    }

    // Band-limited ramp residual at position t for a slope change at 0.
    float rampResidual (float t) const noexcept
    {
        if (t < increment)
        {
            const float x = t / increment - 1.0f;
            return -(x * x * x) / 3.0f;
        }
        if (t > 1.0f - increment)
        {
            const float x = (t - 1.0f) / increment + 1.0f;
            return x * x * x / 3.0f;
        }
        return 0.0f;
    }

private:
    friend class VoiceBank;

    // The position relative to the width point of the cycle, for the waves with a corner there.
    static float positionAfterWidth (float t, float width) noexcept
    {
        const float t2 = t + 1.0f - width;
        return t2 >= 1.0f ? t2 - 1.0f : t2;
    }

    float shape (Wave wave, float width, float t) noexcept
    {
        switch (wave)
        {
            case Wave::sine:       return std::sin (juce::MathConstants<float>::twoPi * t);
            case Wave::triangle:   return triangleSample (width, t, positionAfterWidth (t, width));
            case Wave::saw:        return 2.0f * t - 1.0f - stepResidual (t);
            case Wave::inverseSaw: return 1.0f - 2.0f * t + stepResidual (t);
            case Wave::square:     return (t < width ? 1.0f : -1.0f) + stepResidual (t) - stepResidual (positionAfterWidth (t, width));
            default:               return 0.0f;
        }
    }

    float triangleSample (float width, float t, float t2) noexcept
    {
        if (width != cornerWidth)
        {
            // The ramp residual belongs to a slope change of 2 per sample; each corner changes
            // the slope by 2 / width + 2 / (1 - width) per cycle, i.e. that times the increment
            // per sample, so the residual is scaled by half of it.
            cornerWidth = width;
            halfSlopeChange = 0.5f * (2.0f / width + 2.0f / (1.0f - width));
        }

        const float naive = t < width ? 2.0f * t / width - 1.0f
                                      : 1.0f - 2.0f * (t - width) / (1.0f - width);

        // The trough (t = 0) bends upwards, so its rounding is added; the peak's is taken off.
        return naive + increment * halfSlopeChange * rampResidual (t) - increment * halfSlopeChange * rampResidual (t2);
    }

    float phase = 0.0f;
    float increment = 0.0f;
    double sampleRate = 44100.0;
    float rate = 44100.0f;
    float nyquist = 22050.0f;
    float cornerWidth = 0.5f;
    float halfSlopeChange = 4.0f;
};
