#pragma once

#include <juce_core/juce_core.h>

// Value-to-text formats used by the parameter catalogue. Each takes the plain value and
// ignores the maximum length a host may ask for.
namespace ParameterText
{
    // "-70.0 dB": one decimal place.
    juce::String decibelsOneDecimal (float value, int maximumLength = 0);

    // "-12 st": shortest general number form, no fixed decimals.
    juce::String semitonesGeneral (float value, int maximumLength = 0);

    // "0.25 st": two decimal places.
    juce::String semitonesTwoDecimals (float value, int maximumLength = 0);

    // "5.0 ms" below one second, "1.50 s" from one second up.
    juce::String time (float seconds, int maximumLength = 0);
}
