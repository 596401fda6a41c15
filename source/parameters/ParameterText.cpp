#include "parameters/ParameterText.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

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

    namespace
    {
        // A unit a reader accepts (lower case; empty for a bare number) and what one of it is worth
        // in the parameter's own unit.
        struct Unit
        {
            const char* symbol;
            double factor;
        };

        // Length of the plain decimal number ("-12", "+0.5", ".25", "3.") at the start of text, or 0.
        // Written out rather than left to strtod, which would also take "nan", "inf", hexadecimal
        // and the decimal separator of the current locale.
        int lengthOfLeadingNumber (const juce::String& text)
        {
            int i = 0, digits = 0;
            const auto at = [&text] (int index) { return text[index]; };

            if (at (i) == '+' || at (i) == '-')
                ++i;
            for (; juce::CharacterFunctions::isDigit (at (i)); ++i)
                ++digits;
            if (at (i) == '.')
                for (++i; juce::CharacterFunctions::isDigit (at (i)); ++i)
                    ++digits;

            return digits > 0 ? i : 0;
        }

        std::optional<float> read (const juce::String& typed, std::initializer_list<Unit> units)
        {
            const auto text = typed.trim();
            const int numberLength = lengthOfLeadingNumber (text);
            if (numberLength == 0)
                return std::nullopt;

            const auto unit = text.substring (numberLength).trimStart().toLowerCase();
            for (const auto& u : units)
            {
                if (unit != u.symbol)
                    continue;

                const auto value = text.substring (0, numberLength).getDoubleValue() * u.factor;
                if (! std::isfinite (static_cast<float> (value)))
                    return std::nullopt;
                return static_cast<float> (value);
            }

            return std::nullopt;
        }
    }

    std::optional<float> readNumber (const juce::String& text)
    {
        return read (text, { { "", 1.0 } });
    }

    std::optional<float> readDecibels (const juce::String& text)
    {
        return read (text, { { "", 1.0 }, { "db", 1.0 } });
    }

    std::optional<float> readSemitones (const juce::String& text)
    {
        return read (text, { { "", 1.0 }, { "st", 1.0 } });
    }

    std::optional<float> readEnvelopeSeconds (const juce::String& text)
    {
        // Most envelope times people set are below a second, where the text shows milliseconds.
        return read (text, { { "", 0.001 }, { "ms", 0.001 }, { "s", 1.0 } });
    }

    std::optional<float> readSeconds (const juce::String& text)
    {
        return read (text, { { "", 1.0 }, { "ms", 0.001 }, { "s", 1.0 } });
    }

    std::optional<float> readMilliseconds (const juce::String& text)
    {
        return read (text, { { "", 1.0 }, { "ms", 1.0 }, { "s", 1000.0 } });
    }

    std::optional<float> readHertz (const juce::String& text)
    {
        return read (text, { { "", 1.0 }, { "hz", 1.0 }, { "khz", 1000.0 }, { "k", 1000.0 } });
    }
}
