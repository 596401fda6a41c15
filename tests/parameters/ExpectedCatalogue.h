#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// The parameter catalogue as the tests expect to find it, written out section by section
// independently of the layout code, so the two can be compared row by row.
namespace expected
{
    enum class Kind { floating, choice, toggle };

    // How a float turns its plain value into text.
    enum class TextFormat
    {
        framework,      // JUCE's own number text
        decibels,       // "-70.0 dB"
        semitonesWhole, // "-12 st"
        semitonesFine,  // "0.25 st"
        time            // "5.0 ms" below one second, "1.50 s" from one second up
    };

    struct Parameter
    {
        juce::String id;
        juce::String name;
        int versionHint = 0;
        Kind kind = Kind::floating;

        // Floats.
        float start = 0.0f, end = 1.0f, interval = 0.0f, skew = 1.0f;
        float defaultValue = 0.0f;
        TextFormat text = TextFormat::framework;

        // Choices.
        juce::StringArray choices;
        int defaultIndex = 0;

        // Toggles.
        bool defaultOn = false;
    };

    // All 298 rows in registration (host index) order.
    const std::vector<Parameter>& catalogue();

    // The row with this identifier, or nullptr.
    const Parameter* find (const juce::String& id);

    inline std::string str (const juce::String& s) { return s.toStdString(); }
}
