#pragma once

#include <juce_graphics/juce_graphics.h>

// The magnitude response of one voice filter as the filter panel draws it: 20 Hz to 20 kHz on a
// logarithmic axis from left to right, -24 dB at the bottom to +12 dB at the top. A resonant peak
// is scaled down to 0 dB, so the curve never rises above the line two thirds of the way up.
class FilterResponseCurve
{
public:
    struct Settings
    {
        float cutoffHz = 20000.0f;
        float q = 0.71f;
        int type = 0;   // a filter-type choice index; anything past band-pass draws band-pass

        bool operator== (const Settings& other) const noexcept
        {
            return cutoffHz == other.cutoffHz && q == other.q && type == other.type;
        }
        bool operator!= (const Settings& other) const noexcept { return ! operator== (other); }
    };

    // What a switched-off filter draws: an open low-pass, so it reads as unfiltered.
    static Settings neutral() noexcept { return {}; }

    // The curve through one point per whole pixel column of area.
    static juce::Path createCurve (const Settings& settings, juce::Rectangle<float> area);
    // The curve closed along the bottom edge of area, for the fill below it.
    static juce::Path createFill (const juce::Path& curve, juce::Rectangle<float> area);

    static constexpr double graphSampleRate = 44100.0;
    static constexpr float floorDb = -24.0f;
    static constexpr float ceilingDb = 12.0f;
    static constexpr float lowestHz = 20.0f;
    static constexpr float frequencySpan = 1000.0f;   // 20 Hz to 20 kHz
};
