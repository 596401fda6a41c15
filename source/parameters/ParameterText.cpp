#include "parameters/ParameterText.h"

#include <cstdio>

namespace ParameterText
{
    juce::String decibelsOneDecimal (float value, int)
    {
        return juce::String (value, 1) + " dB";
    }

    juce::String semitonesGeneral (float value, int)
    {
        char text[32];
        std::snprintf (text, sizeof (text), "%g", static_cast<double> (value));
        return juce::String (text) + " st";
    }

    juce::String semitonesTwoDecimals (float value, int)
    {
        return juce::String (value, 2) + " st";
    }

    juce::String time (float seconds, int)
    {
        if (seconds < 1.0f)
            return juce::String (seconds * 1000.0f, 1) + " ms";

        return juce::String (seconds, 2) + " s";
    }
}
