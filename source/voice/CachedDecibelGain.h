#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>

// Decibels to linear gain (0 at or below the floor), remembering the last conversion: levels
// arrive with every block but rarely change, and each conversion costs a power function.
class CachedDecibelGain
{
public:
    explicit CachedDecibelGain (float floorDecibels) noexcept : floor (floorDecibels) {}

    float operator() (float decibels) noexcept
    {
        if (decibels != lastDecibels)
        {
            lastDecibels = decibels;
            lastGain = decibels <= floor ? 0.0f : juce::Decibels::decibelsToGain (decibels, floor);
        }
        return lastGain;
    }

private:
    float floor;
    float lastDecibels = std::numeric_limits<float>::quiet_NaN();
    float lastGain = 0.0f;
};
