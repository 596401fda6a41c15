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
    const auto justBelow = std::nextafter (1.0f, 0.0f);

    EXPECT_EQ (str (ParameterText::time (1.0f)), "1.00 s");
    EXPECT_EQ (str (ParameterText::time (justBelow)), "1000.0 ms");
    EXPECT_EQ (str (ParameterText::time (0.9995f)), "999.5 ms");

    // Through the parameters. The attack grid starts at 0 and holds exactly one second; the grids
    // that start at 0.001 land a rounding error below it, so only their last step under it is checked.
    for (auto id : { "ENV_A", "MODENV1_A", "MODENV2_A" })
        EXPECT_EQ (str (textAt (id, 1.0f)), "1.00 s") << id;

    for (auto id : { "ENV_A", "ENV_D", "ENV_R", "MODENV1_D", "MODENV2_R" })
    {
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

    for (const auto& c : cases)
        for (int length : { 1, 3 })
            EXPECT_EQ (str (textAt (c.id, c.value, length)), c.text) << c.id << " with maximum length " << length;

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

        for (float normalised : { 0.0f, 0.1f, 0.37f, 0.5f, 0.81f, 1.0f })
        {
            const auto plain = param->convertFrom0to1 (normalised);
            const auto text = param->getText (normalised, 1024);
            const auto shown = str (text);
            SCOPED_TRACE (str (row.id) + " at " + std::to_string (plain) + " reads \"" + shown + "\"");

            const auto number = text.getFloatValue();
            const auto step = std::max (row.interval, 1.0e-4f * (row.end - row.start));

            switch (row.text)
            {
                case expected::TextFormat::framework:
                    EXPECT_TRUE (std::regex_match (shown, bareNumber));
                    EXPECT_NEAR (number, plain, step);
                    break;
                case expected::TextFormat::decibels:
                    EXPECT_TRUE (std::regex_match (shown, decibels));
                    EXPECT_NEAR (number, plain, 0.05f + 1.0e-4f);
                    break;
                case expected::TextFormat::semitonesWhole:
                    EXPECT_TRUE (std::regex_match (shown, semitonesWhole));
                    EXPECT_EQ (number, plain);
                    break;
                case expected::TextFormat::semitonesFine:
                    EXPECT_TRUE (std::regex_match (shown, semitonesFine));
                    EXPECT_NEAR (number, plain, 0.005f + 1.0e-5f);
                    break;
                case expected::TextFormat::time:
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
