#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Value-to-text formats used by the parameter catalogue, and the readers that turn what a user
// types back into a value. Each format takes the plain value and ignores the maximum length a
// host may ask for.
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

    // Readers. Each takes a number with an optional unit after it, with or without a space and in
    // either case, and returns the value in the parameter's own unit; nothing when the text is not
    // such a number (no digits, an unknown unit, "nan", ...). A bare number is in the unit the
    // parameter's text shows, except for envelope times, whose text changes unit at one second.
    using Reader = std::optional<float> (*) (const juce::String& text);

    std::optional<float> readNumber (const juce::String& text);           // "0.5"
    std::optional<float> readDecibels (const juce::String& text);         // "-6 dB", "-6"
    std::optional<float> readSemitones (const juce::String& text);        // "7 st", "7"
    std::optional<float> readEnvelopeSeconds (const juce::String& text);  // "5 ms", "0.25 s"; "5" is 5 ms
    std::optional<float> readSeconds (const juce::String& text);          // "350 ms", "0.35 s", "0.35"
    std::optional<float> readMilliseconds (const juce::String& text);     // "15 ms", "0.5 s", "15"
    std::optional<float> readHertz (const juce::String& text);            // "440 Hz", "2.5 kHz", "2.5k", "440"
}
