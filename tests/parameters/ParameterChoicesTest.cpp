/*
 * Checks that each ParameterChoices enumeration lines up with the choice list of one registered
 * choice parameter. Each case names a parameter, gives numChoices for the enumeration, and pairs
 * every enumerator's indexOf position with the text it must show. The test builds a tree through
 * ParameterTreeHost, ties three lengths together (the enumeration count, the registered list and
 * the table of meanings), then checks each enumerator's text at its index.
 */
#include "parameters/ParameterChoices.h"
#include "support/CaseName.h"
#include "support/ParameterTreeHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using namespace ParameterChoices;

    // An enumerator's index and the choice text it must stand for.
    struct Meaning
    {
        int index;
        const char* text;
    };

    // The index comes from indexOf, so each case checks the position the code itself will use
    // rather than a position written out by hand.
    template <typename Choice>
    Meaning means (Choice choice, const char* text) { return { indexOf (choice), text }; }

    struct ChoiceListCase
    {
        const char* name;
        juce::String parameterId;
        int numChoices;
        // This table's length is compared with numChoices, so leaving out an enumerator fails the
        // length check.
        std::vector<Meaning> meanings; // every enumerator of the enumeration
    };
}

class ChoiceMeanings : public ::testing::TestWithParam<ChoiceListCase> {};

TEST_P (ChoiceMeanings, EveryEnumeratorNamesItsChoiceAndTheListsHaveOneLength)
{
    const auto& c = GetParam();
    ParameterTreeHost host;
    // The cast gives null both for an unknown identifier and for a parameter that is not a choice;
    // the assert stops the case because everything after it reads the choice list.
    auto* parameter = dynamic_cast<juce::AudioParameterChoice*> (host.parameters.getParameter (c.parameterId));
    ASSERT_NE (parameter, nullptr) << c.parameterId;

    // The registered list and the meanings table are each compared with numChoices, so any one of
    // the three lengths drifting makes the case fail.
    EXPECT_EQ (parameter->choices.size(), c.numChoices);
    EXPECT_EQ ((int) c.meanings.size(), c.numChoices);

    for (const auto& meaning : c.meanings)
    {
        // Bounds are asserted before indexing so that a bad index fails with its text attached,
        // rather than comparing against the empty string StringArray returns out of range.
        ASSERT_GE (meaning.index, 0) << meaning.text;
        ASSERT_LT (meaning.index, parameter->choices.size()) << meaning.text;
        EXPECT_EQ (parameter->choices[meaning.index], juce::String (meaning.text)) << "index " << meaning.index;
    }
}

// Each case reads the choice list through one parameter of its kind, e.g. F2_TYPE for filters or
// S3_DIST_TYPE for distortion, so the list checked is the one that parameter registered.
INSTANTIATE_TEST_SUITE_P (
    Catalogue, ChoiceMeanings,
    ::testing::Values (
        ChoiceListCase { "VoiceMode", "POLY_MODE", numChoices<VoiceMode>(),
                         { means (VoiceMode::mono, "Mono"), means (VoiceMode::legato, "Legato"),
                           means (VoiceMode::poly2, "Poly 2"), means (VoiceMode::poly4, "Poly 4"),
                           means (VoiceMode::poly8, "Poly 8"), means (VoiceMode::poly16, "Poly 16") } },
        ChoiceListCase { "GlideMode", "GLIDE_MODE", numChoices<GlideMode>(),
                         { means (GlideMode::always, "Always"), means (GlideMode::legatoOnly, "Legato Only") } },
        ChoiceListCase { "FilterType", "F2_TYPE", numChoices<FilterType>(),
                         { means (FilterType::lowpass, "Lowpass"), means (FilterType::highpass, "Highpass"),
                           means (FilterType::bandpass, "Bandpass") } },
        ChoiceListCase { "OscillatorWave", "E2_O3_WAVE", numChoices<OscillatorWave>(),
                         { means (OscillatorWave::sine, "Sine"), means (OscillatorWave::triangle, "Triangle"),
                           means (OscillatorWave::saw, "Saw"), means (OscillatorWave::inverseSaw, "Inv Saw"),
                           means (OscillatorWave::square, "Square") } },
        ChoiceListCase { "LfoWave", "LFO1_WAVE", numChoices<LfoWave>(),
                         { means (LfoWave::sine, "Sine"), means (LfoWave::triangle, "Triangle"), means (LfoWave::saw, "Saw"),
                           means (LfoWave::square, "Square"), means (LfoWave::sampleAndHold, "S&H"),
                           means (LfoWave::random, "Random") } },
        ChoiceListCase { "LfoSync", "LFO2_SYNC", numChoices<LfoSync>(),
                         { means (LfoSync::free, "Free (Hz)"), means (LfoSync::synced, "Synced") } },
        ChoiceListCase { "LfoRetrigger", "LFO3_RETRIG", numChoices<LfoRetrigger>(),
                         { means (LfoRetrigger::freeRunning, "Free Running"), means (LfoRetrigger::noteTrigger, "Note Trigger") } },
        ChoiceListCase { "EffectType", "A2_TYPE", numChoices<EffectType>(),
                         { means (EffectType::none, "None"), means (EffectType::delay, "Delay"),
                           means (EffectType::reverb, "Reverb"), means (EffectType::distortion, "Distortion"),
                           means (EffectType::chorus, "Chorus"), means (EffectType::phaser, "Phaser"),
                           means (EffectType::bitcrusher, "Bitcrusher") } },
        ChoiceListCase { "DistortionType", "S3_DIST_TYPE", numChoices<DistortionType>(),
                         { means (DistortionType::tanh, "Tanh"), means (DistortionType::atan, "Atan"),
                           means (DistortionType::hardClip, "Hard Clip"), means (DistortionType::foldback, "Foldback") } }),
    CaseName());
