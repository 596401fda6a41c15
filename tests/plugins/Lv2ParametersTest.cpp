// The synthesiser's parameters as an LV2 host sees them through lilv: what the bundle's
// description declares.
#include "core/AudioPluginAudioProcessor.h"
#include "plugins/Lv2Bundle.h"

#include <gtest/gtest.h>

namespace
{
    std::vector<juce::RangedAudioParameter*> parametersOf (juce::AudioProcessor& processor)
    {
        std::vector<juce::RangedAudioParameter*> parameters;
        for (auto* parameter : processor.getParameters())
            parameters.push_back (dynamic_cast<juce::RangedAudioParameter*> (parameter));
        return parameters;
    }

    float tolerance (float value) { return 1.0e-5f * juce::jmax (1.0f, std::abs (value)); }
}

TEST (Lv2Description, DeclaresEveryParameterWithItsOwnRangeAndDefault)
{
    auto lv2 = Lv2Bundle::host();
    ASSERT_TRUE (lv2->isRunning());
    AudioPluginAudioProcessor reference;

    const auto writable = lv2->writableParameters();
    EXPECT_EQ (writable.size(), reference.getParameters().size());

    for (auto* parameter : parametersOf (reference))
    {
        const auto id = parameter->getParameterID();
        const auto description = lv2->describeParameter (id);
        ASSERT_TRUE (description.has_value()) << id;
        EXPECT_TRUE (writable.contains (id)) << id;
        EXPECT_EQ (description->label, parameter->getName (1024)) << id;

        const auto& range = parameter->getNormalisableRange();
        const auto defaultValue = parameter->convertFrom0to1 (parameter->getDefaultValue());
        EXPECT_NEAR (description->minimum, range.start, tolerance (range.start)) << id;
        EXPECT_NEAR (description->maximum, range.end, tolerance (range.end)) << id;
        EXPECT_NEAR (description->defaultValue, defaultValue, tolerance (defaultValue)) << id;
    }
}

// Hosts show a choice's names at the values they exchange with the plug-in, which are plain
// (0 to n-1), and show a boolean parameter as a toggle.
TEST (Lv2Description, ChoicesNameTheirPlainValuesAndSwitchesAreToggles)
{
    auto lv2 = Lv2Bundle::host();
    ASSERT_TRUE (lv2->isRunning());
    AudioPluginAudioProcessor reference;

    for (auto* parameter : reference.getParameters())
    {
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        {
            const auto description = lv2->describeParameter (choice->getParameterID());
            ASSERT_TRUE (description.has_value());
            std::map<float, juce::String> expected;
            for (int index = 0; index < choice->choices.size(); ++index)
                expected[(float) index] = choice->choices[index];
            EXPECT_EQ (description->scalePoints, expected) << choice->getParameterID();
            EXPECT_TRUE (description->enumeration) << choice->getParameterID();
            EXPECT_EQ (description->range, "http://lv2plug.in/ns/ext/atom#Float") << choice->getParameterID();
        }
        else if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (parameter))
        {
            const auto description = lv2->describeParameter (toggle->getParameterID());
            ASSERT_TRUE (description.has_value());
            EXPECT_EQ (description->range, "http://lv2plug.in/ns/ext/atom#Bool") << toggle->getParameterID();
            EXPECT_TRUE (description->toggled) << toggle->getParameterID();
            EXPECT_FALSE (description->enumeration) << toggle->getParameterID();
            EXPECT_TRUE (description->scalePoints.empty()) << toggle->getParameterID();
        }
    }

    const auto voiceMode = lv2->describeParameter ("POLY_MODE");
    ASSERT_TRUE (voiceMode.has_value());
    EXPECT_EQ (voiceMode->scalePoints.at (4.0f), "Poly 8");
}
