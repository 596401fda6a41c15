/*
 * Tests the text a host shows for parameters and how text a user types is read back. The fixture
 * builds a processor, and textAt turns a plain value into a normalised one before asking for text,
 * the same path a host takes. The tests cover the worked examples and the switch from milliseconds
 * to seconds at one second. They check that the maximum length is ignored and that each float's
 * text has the shape of its expected format. They also cover round trips from text to value and
 * back, typed values with or without units, and garbage input falling back to the default.
 */
#include "ExpectedCatalogue.h"

#include "core/AudioPluginAudioProcessor.h"
#include "parameters/ParameterText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <stdexcept>

using expected::str;

namespace
{
    class ParameterTextOf : public ::testing::Test
    {
    protected:
        AudioPluginAudioProcessor processor;

        // Throws instead of returning null, so a misspelt identifier in a case table stops the
        // test with the identifier named.
        juce::RangedAudioParameter& parameter (const char* id)
        {
            auto* p = processor.parameters.getParameter (id);
            if (p == nullptr)
                throw std::runtime_error (std::string ("no parameter ") + id);
            return *p;
        }

        // The text a host shows for the parameter set to this plain value.
        juce::String textAt (const char* id, float plainValue, int maximumLength = 1024)
        {
            auto& p = parameter (id);
            // The range's convertTo0to1 snaps the plain value to its step first, so the text shows
            // the snapped value.
            return p.getText (p.convertTo0to1 (plainValue), maximumLength);
        }
    };
}

TEST_F (ParameterTextOf, ExamplesReadAsDocumented)
{
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } cases[] = {
        { "ENV_A", 0.005f, "5.0 ms" },
        { "ENV_A", 1.5f, "1.50 s" },
        { "ENV_A", 0.0f, "0.0 ms" },
        { "ENV_A", 20.0f, "20.00 s" },
        { "ENV_D", 0.001f, "1.0 ms" },
        { "ENV_R", 0.25f, "250.0 ms" },
        { "MODENV1_A", 2.0f, "2.00 s" },
        { "MODENV2_R", 0.5f, "500.0 ms" },
        { "E1_O1_LEVEL", -70.0f, "-70.0 dB" },
        { "E2_O3_LEVEL", 0.0f, "0.0 dB" },
        { "E1_NOISE_VOL", -12.3f, "-12.3 dB" },
        { "E2_NOISE_VOL", -70.0f, "-70.0 dB" },
        { "E1_O1_FINE", 0.25f, "0.25 st" },
        { "E2_FINE", -1.0f, "-1.00 st" },
        { "E1_FINE", 0.0f, "0.00 st" },
        { "E1_COARSE", -12.0f, "-12 st" },
        { "E2_COARSE", 60.0f, "60 st" },
        { "E1_COARSE", 0.0f, "0 st" },
        { "E2_O2_COARSE", -24.0f, "-24 st" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (str (textAt (c.id, c.value)), c.text) << c.id << " at " << c.value;
}

TEST_F (ParameterTextOf, TimeSwitchesToSecondsAtExactlyOneSecond)
{
    // The largest float below one: 999.99994 ms rounds to "1000.0 ms" at one decimal, and it stays
    // in milliseconds because the unit is chosen from the value itself, not from its rounded text.
    const auto justBelow = std::nextafter (1.0f, 0.0f);

    EXPECT_EQ (str (ParameterText::time (1.0f)), "1.00 s");
    EXPECT_EQ (str (ParameterText::time (justBelow)), "1000.0 ms");
    // 0.9995 s times 1000 gives 999.5 ms, exactly representable at one decimal.
    EXPECT_EQ (str (ParameterText::time (0.9995f)), "999.5 ms");

    // Through the parameters. The attack grid starts at 0 and holds exactly one second; the grids
    // that start at 0.001 land a rounding error below it, so only their last step under it is checked.
    for (auto id : { "ENV_A", "MODENV1_A", "MODENV2_A" })
        EXPECT_EQ (str (textAt (id, 1.0f)), "1.00 s") << id;

    for (auto id : { "ENV_A", "ENV_D", "ENV_R", "MODENV1_D", "MODENV2_R" })
    {
        // 0.9999 s reads 999.9 ms and 1.01 s reads with two decimals, so the values just either
        // side of one second both keep their own unit.
        EXPECT_EQ (str (textAt (id, 0.9999f)), "999.9 ms") << id;
        EXPECT_EQ (str (textAt (id, 1.01f)), "1.01 s") << id;
    }
}

TEST_F (ParameterTextOf, FormatsIgnoreTheMaximumLength)
{
    const struct
    {
        const char* id;
        float value;
        const char* text;
    } cases[] = {
        { "ENV_A", 0.005f, "5.0 ms" },
        { "MODENV1_D", 1.5f, "1.50 s" },
        { "E1_O2_LEVEL", -70.0f, "-70.0 dB" },
        { "E2_O1_FINE", 0.25f, "0.25 st" },
        { "E1_COARSE", -12.0f, "-12 st" },
    };

    // Lengths 1 and 3 are shorter than every expected text, so any truncation would show as a
    // mismatch.
    for (const auto& c : cases)
        for (int length : { 1, 3 })
            EXPECT_EQ (str (textAt (c.id, c.value, length)), c.text) << c.id << " with maximum length " << length;

    // Calling the formatters directly with a small length also returns the whole text.
    EXPECT_EQ (str (ParameterText::decibelsOneDecimal (-6.0f, 2)), "-6.0 dB");
    EXPECT_EQ (str (ParameterText::semitonesGeneral (7.0f, 1)), "7 st");
    EXPECT_EQ (str (ParameterText::semitonesTwoDecimals (-0.5f, 2)), "-0.50 st");
    EXPECT_EQ (str (ParameterText::time (0.02f, 2)), "20.0 ms");
}

TEST_F (ParameterTextOf, EachFloatUsesItsOwnFormat)
{
    // Across each float's whole range, the text has the shape of its format and reads back as the
    // value; floats without a format show a bare number.
    const std::regex decibels ("-?[0-9]+\\.[0-9] dB");
    const std::regex semitonesWhole ("-?[0-9]+ st");
    const std::regex semitonesFine ("-?[0-9]+\\.[0-9]{2} st");
    const std::regex milliseconds ("[0-9]+\\.[0-9] ms");
    const std::regex seconds ("[0-9]+\\.[0-9]{2} s");
    const std::regex bareNumber ("-?[0-9]+(\\.[0-9]+)?");

    for (const auto& row : expected::catalogue())
    {
        if (row.kind != expected::Kind::floating)
            continue;

        auto* param = processor.parameters.getParameter (row.id);
        if (param == nullptr)
        {
            ADD_FAILURE() << "missing " << row.id;
            continue;
        }

        // The positions include both ends, so every range's start and end are formatted.
        for (float normalised : { 0.0f, 0.1f, 0.37f, 0.5f, 0.81f, 1.0f })
        {
            const auto plain = param->convertFrom0to1 (normalised);
            const auto text = param->getText (normalised, 1024);
            const auto shown = str (text);
            SCOPED_TRACE (str (row.id) + " at " + std::to_string (plain) + " reads \"" + shown + "\"");

            // getFloatValue reads the leading number and ignores the unit, e.g. "-70.0 dB" gives
            // -70.
            const auto number = text.getFloatValue();
            // The tolerance is one interval, or 1e-4 of the width for a continuous range, e.g.
            // 1e-4 on a 0 to 1 range.
            const auto step = std::max (row.interval, 1.0e-4f * (row.end - row.start));

            switch (row.text)
            {
                case expected::TextFormat::framework:
                    EXPECT_TRUE (std::regex_match (shown, bareNumber));
                    EXPECT_NEAR (number, plain, step);
                    break;
                case expected::TextFormat::decibels:
                    EXPECT_TRUE (std::regex_match (shown, decibels));
                    // Rounding to one decimal can move the number by up to 0.05; the small extra
                    // covers float error.
                    EXPECT_NEAR (number, plain, 0.05f + 1.0e-4f);
                    break;
                case expected::TextFormat::semitonesWhole:
                    EXPECT_TRUE (std::regex_match (shown, semitonesWhole));
                    // Exact equality, so at these positions a whole-semitone float must hold a
                    // whole number.
                    EXPECT_EQ (number, plain);
                    break;
                case expected::TextFormat::semitonesFine:
                    EXPECT_TRUE (std::regex_match (shown, semitonesFine));
                    EXPECT_NEAR (number, plain, 0.005f + 1.0e-5f);
                    break;
                case expected::TextFormat::time:
                    // Follows the same one-second switch as the formatter, e.g. 1.5 reads "1.50 s"
                    // and 0.25 reads "250.0 ms".
                    if (plain < 1.0f)
                    {
                        EXPECT_TRUE (std::regex_match (shown, milliseconds));
                        EXPECT_NEAR (number, plain * 1000.0f, 0.05f + 1.0e-3f);
                    }
                    else
                    {
                        EXPECT_TRUE (std::regex_match (shown, seconds));
                        EXPECT_NEAR (number, plain, 0.005f + 1.0e-5f);
                    }
                    break;
            }
        }
    }
}

namespace
{
    // Normalised positions across every range: both ends, the middle, and some that land between
    // the steps of a stepped range.
    constexpr float readBackPositions[] = { 0.0f, 0.013f, 0.1f, 0.2468f, 0.33f, 0.37f, 0.5f,
                                            0.618f, 0.75f, 0.81f, 0.9f, 0.99f, 1.0f };
}

TEST_F (ParameterTextOf, EveryParameterReadsBackItsOwnText)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);

        for (const float position : readBackPositions)
        {
            const auto text = ranged->getText (position, 1024);
            // Text goes to a normalised value and back to text; both texts must be equal,
            // including at positions between steps.
            const auto readBack = ranged->getText (ranged->getValueForText (text), 1024);
            EXPECT_EQ (str (readBack), str (text)) << str (ranged->getParameterID()) << " at " << position;
        }
    }
}

TEST_F (ParameterTextOf, TypedValuesWithOrWithoutTheirUnits)
{
    // A bare number takes each parameter's own unit: envelope "5" is 0.005 s, while GLIDE_TIME
    // "0.5 s" is 500. A choice maps by its list position, e.g. "poly 8" is index 4 after Mono,
    // Legato, Poly 2 and Poly 4, and out-of-range input is clamped, e.g. "50 kHz" gives 20000.
    const struct
    {
        const char* id;
        const char* typed;
        float plain;
    } cases[] = {
        // Envelope times: milliseconds or seconds; a bare number is milliseconds.
        { "ENV_A", "5 ms", 0.005f },
        { "ENV_A", "5ms", 0.005f },
        { "ENV_A", "5 MS", 0.005f },
        { "ENV_A", "5", 0.005f },
        { "ENV_D", "374.8 ms", 0.3748f },
        { "ENV_R", "0.25 s", 0.25f },
        { "ENV_R", "0.25S", 0.25f },
        { "ENV_R", " 1.5 s ", 1.5f },
        { "MODENV1_A", "2.00 s", 2.0f },
        { "MODENV2_R", "750", 0.75f },
        { "ENV_A", "50 s", 20.0f },      // clamped to the range
        { "ENV_D", "0 ms", 0.001f },
        // Frequencies: hertz or kilohertz; a bare number is hertz.
        { "F1_CUTOFF", "2.5 kHz", 2500.0f },
        { "F1_CUTOFF", "2.5khz", 2500.0f },
        { "F2_CUTOFF", "2.5k", 2500.0f },
        { "F1_CUTOFF", "440 Hz", 440.0f },
        { "F1_CUTOFF", "440HZ", 440.0f },
        { "F1_CUTOFF", "440", 440.0f },
        { "F1_CUTOFF", "50 kHz", 20000.0f },
        { "S1_DEL_LP", "8 kHz", 8000.0f },
        { "A2_PHA_FREQ", "1.2k", 1200.0f },
        { "S3_DIST_TONE", "900 Hz", 900.0f },
        { "LFO1_RATE_HZ", "2.5 Hz", 2.5f },
        { "S1_CHO_RATE", "0.5hz", 0.5f },
        // Other times: a bare number is in the parameter's own unit.
        { "S1_DEL_TIME_L", "350 ms", 0.35f },
        { "S1_DEL_TIME_R", "0.35 s", 0.35f },
        { "A1_DEL_TIME_L", "1.25", 1.25f },
        { "GLIDE_TIME", "0.5 s", 500.0f },
        { "GLIDE_TIME", "120 ms", 120.0f },
        { "GLIDE_TIME", "120", 120.0f },
        { "S2_CHO_DELAY", "12.5ms", 12.5f },
        // Levels and tunings.
        { "E1_O1_LEVEL", "-12 dB", -12.0f },
        { "E1_O1_LEVEL", "-12dB", -12.0f },
        { "E2_NOISE_VOL", "-30", -30.0f },
        { "E1_VOL", "+6 dB", 6.0f },
        { "E1_COARSE", "7 st", 7.0f },
        { "E2_O3_FINE", "-.25", -0.25f },
        { "F1_RES", "4.5", 4.5f },
        // Choices by name in any case; switches as the framework reads them.
        { "POLY_MODE", "poly 8", 4.0f },
        { "F1_TYPE", " Highpass ", 1.0f },
        { "LFO2_DIVISION", "1/8T", 9.0f },
        { "F2_ON", "on", 1.0f },
        { "F1_ON", "Off", 0.0f },
    };

    for (const auto& c : cases)
    {
        auto& p = parameter (c.id);
        // getValueForText returns a normalised value; converting it back to plain allows the
        // comparison in the parameter's own units.
        const float plain = p.convertFrom0to1 (p.getValueForText (c.typed));
        const auto& range = p.getNormalisableRange();
        // The tolerance is half an interval on stepped ranges, or 1e-5 of the width otherwise,
        // e.g. 0.2 on a 20 to 20000 range with no step.
        EXPECT_NEAR (plain, c.plain, std::max (range.interval / 2.0f, 1.0e-5f * (range.end - range.start)))
            << c.id << " typed \"" << c.typed << "\"";
    }
}

TEST_F (ParameterTextOf, GarbageGivesTheDefaultAndNeverNaN)
{
    const char* garbage[] = { "", "   ", "abc", "nan", "NaN ms", "inf", "-inf dB", "ms", "5 parsecs",
                              "1,5", "--3", "5 ms ms", "0x10", "\xe2\x88\x9e" };

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        const auto id = str (ranged->getParameterID());
        // Switches read text the framework's way, so only their range is checked below.
        const bool isSwitch = dynamic_cast<juce::AudioParameterBool*> (ranged) != nullptr;

        for (const auto* typed : garbage)
        {
            // fromUTF8 reads the multibyte entry as one UTF-8 string rather than as separate
            // characters.
            const float normalised = ranged->getValueForText (juce::String::fromUTF8 (typed));
            // Asserted so the first non-finite result stops the test before the range checks run
            // on it.
            ASSERT_TRUE (std::isfinite (normalised)) << id << " typed \"" << typed << "\"";
            EXPECT_GE (normalised, 0.0f) << id;
            EXPECT_LE (normalised, 1.0f) << id;

            // Switches read text the framework's way ("1,5" is on); everything else falls back
            // to its default.
            if (! isSwitch)
            {
                // Exact equality with the normalised default, not a clamped or nearest value.
                EXPECT_EQ (normalised, ranged->getDefaultValue()) << id << " typed \"" << typed << "\"";
            }
        }
    }
}
