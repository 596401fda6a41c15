#pragma once

#include "voice/CachedDecibelGain.h"
#include "voice/NoiseGenerator.h"

#include <juce_core/juce_core.h>

// Coloured noise: uniform white noise blended with a one-pole low-pass of itself (dark) or with
// its halved first difference (bright).
class NoiseSource
{
public:
    // Seeded from the system, so every instance plays its own sequence.
    NoiseSource (float initialColour, float initialGain);

    // Restarts the generator from a fixed seed, for reproducible renders and tests.
    void setSeed (juce::int64 seed) noexcept { random.setSeed (seed); }

    // 0 dark, 0.5 white, 1 bright. The gain is 0 at -59.9 dB and below.
    void setColourAndLevel (float newColour, float decibels) noexcept;

    float getColour() const noexcept { return colour; }
    float getGain() const noexcept { return gain; }

    float next() noexcept
    {
        const float white = 2.0f * random.nextFloat() - 1.0f;
        lowpassState = 0.01f * white + 0.99f * lowpassState;
        const float difference = (white - previousWhite) * 0.5f;
        previousWhite = white;

        if (gain == 0.0f)
            return 0.0f; // silent, but the states above keep following the noise

        float coloured;
        if (colour == 0.5f)
        {
            coloured = white; // what the blend below gives at 0.5, without its arithmetic
        }
        else if (colour < 0.5f)
        {
            coloured = 3.5f * lowpassState * (1.0f - 2.0f * colour) + 2.0f * colour * white;
        }
        else
        {
            const float brightness = 2.0f * (colour - 0.5f);
            coloured = (1.0f - brightness) * white + brightness * difference;
        }

        return coloured * gain;
    }

    static constexpr float silenceFloorDecibels = -59.9f;

private:
    friend class VoiceBank;

    NoiseGenerator random;
    CachedDecibelGain levelToGain { silenceFloorDecibels };
    float lowpassState = 0.0f;
    float previousWhite = 0.0f;
    float colour;
    float gain;
};
