// The synthesiser's parameters as an LV2 host sees them through lilv: what the bundle's
// description declares, and the values the plug-in announces to the host's generic controls.
#include "core/AudioPluginAudioProcessor.h"
#include "plugins/Lv2Bundle.h"

#include <gtest/gtest.h>

namespace
{
    // Entries follow the processor's parameter order; every caller dereferences them, so each
    // parameter must be a ranged one.
    std::vector<juce::RangedAudioParameter*> parametersOf (juce::AudioProcessor& processor)
    {
        std::vector<juce::RangedAudioParameter*> parameters;
        for (auto* parameter : processor.getParameters())
            parameters.push_back (dynamic_cast<juce::RangedAudioParameter*> (parameter));
        return parameters;
    }

    float plainValue (const juce::RangedAudioParameter& parameter)
    {
        // Converts the normalised 0 to 1 value to the plain value the LV2 side declares and
        // announces; a five-entry choice at normalised 1.0 gives 4.0.
        return parameter.convertFrom0to1 (parameter.getValue());
    }

    // Absolute 1e-5 up to magnitude 1, relative above: 0.5 allows 1e-5, 20000 allows 0.2.
    float tolerance (float value) { return 1.0e-5f * juce::jmax (1.0f, std::abs (value)); }

    // Every parameter must have been announced, with the value the reference holds.
    void expectEveryValueAnnounced (const LilvHost& lv2, juce::AudioProcessor& reference)
    {
        const auto& announced = lv2.announcedValues();
        for (auto* parameter : parametersOf (reference))
        {
            const auto id = parameter->getParameterID();
            const auto found = announced.find (id);
            // A missing identifier fails the test by itself, then the loop moves on to the
            // remaining parameters.
            if (found == announced.end())
            {
                ADD_FAILURE() << id << " was never announced: the host shows its own value";
                continue;
            }
            EXPECT_NEAR (found->second, plainValue (*parameter), tolerance (plainValue (*parameter))) << id;
        }
    }

    // A reference processor holding the sound of one factory preset.
    std::unique_ptr<AudioPluginAudioProcessor> referenceWithPreset (const juce::String& label)
    {
        auto reference = std::make_unique<AudioPluginAudioProcessor>();
        // EXPECT rather than ASSERT, since this helper returns a value; a failed load still
        // returns a processor at its defaults.
        EXPECT_TRUE (reference->getPresetManager().loadPreset (Lv2Bundle::factoryPreset (label))) << label;
        return reference;
    }
}

TEST (Lv2Description, DeclaresEveryParameterWithItsOwnRangeAndDefault)
{
    auto lv2 = Lv2Bundle::host();
    ASSERT_TRUE (lv2->isRunning());
    AudioPluginAudioProcessor reference;

    const auto writable = lv2->writableParameters();
    // The count check together with the contains check below means the writable set is exactly the
    // processor's parameters, provided no identifier repeats.
    EXPECT_EQ (writable.size(), reference.getParameters().size());

    for (auto* parameter : parametersOf (reference))
    {
        const auto id = parameter->getParameterID();
        const auto description = lv2->describeParameter (id);
        ASSERT_TRUE (description.has_value()) << id;
        EXPECT_TRUE (writable.contains (id)) << id;
        EXPECT_EQ (description->label, parameter->getName (1024)) << id;

        const auto& range = parameter->getNormalisableRange();
        // The processor keeps defaults normalised while LV2 declares plain values, so the default
        // is converted before comparing.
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

    // Parameters that are neither choices nor booleans are not checked in this test.
    for (auto* parameter : reference.getParameters())
    {
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        {
            const auto description = lv2->describeParameter (choice->getParameterID());
            ASSERT_TRUE (description.has_value());
            std::map<float, juce::String> expected;
            // Choice index n must be labelled with the n-th choice name, with values 0 to n-1.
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
    // POLY_MODE's fifth entry, at plain value 4, must be labelled "Poly 8".
    EXPECT_EQ (voiceMode->scalePoints.at (4.0f), "Poly 8");
}

TEST (Lv2Announcements, ANewInstanceAnnouncesEveryValue)
{
    auto lv2 = Lv2Bundle::host();
    ASSERT_TRUE (lv2->isRunning());
    // Announcements only arrive through the atom output while the instance runs, so one silent
    // block is needed before checking.
    Lv2Bundle::runSilentBlock (*lv2);

    AudioPluginAudioProcessor reference;
    expectEveryValueAnnounced (*lv2, reference);
}

// A preset and a reloaded session both replace the whole sound; the host must learn every value,
// also those that equal what the instance held before.
TEST (Lv2Announcements, APresetAnnouncesEveryValue)
{
    auto lv2 = Lv2Bundle::host();
    ASSERT_TRUE (lv2->isRunning());
    Lv2Bundle::runSilentBlock (*lv2);
    // Clears the first block's announcements so that only those caused by the preset are checked.
    lv2->forgetAnnouncedValues();

    ASSERT_TRUE (lv2->applyPreset ("Bass/Wobble"));
    Lv2Bundle::runSilentBlock (*lv2);

    expectEveryValueAnnounced (*lv2, *referenceWithPreset ("Bass/Wobble"));
}

TEST (Lv2Announcements, AReloadedSessionAnnouncesEveryValue)
{
    auto saved = Lv2Bundle::host();
    ASSERT_TRUE (saved->isRunning());
    ASSERT_TRUE (saved->applyPreset ("Pad/Glass"));
    Lv2Bundle::runSilentBlock (*saved);
    // The session owns the saved state and frees it with lilv_state_free.
    std::unique_ptr<LilvState, decltype (&lilv_state_free)> session (saved->saveState(), &lilv_state_free);
    ASSERT_NE (session, nullptr);

    auto reloaded = Lv2Bundle::host();
    ASSERT_TRUE (reloaded->isRunning());
    // The reloaded instance first runs and forgets its own start-up announcements, so the check
    // sees only what the restore made it announce.
    Lv2Bundle::runSilentBlock (*reloaded);
    reloaded->forgetAnnouncedValues();

    reloaded->restoreState (*session);
    Lv2Bundle::runSilentBlock (*reloaded);

    expectEveryValueAnnounced (*reloaded, *referenceWithPreset ("Pad/Glass"));
}
