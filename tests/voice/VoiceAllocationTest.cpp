/*
 * Drives a SynthRig with scripted key presses and releases, then checks which note each of the
 * eight voices holds in each voice mode. It also checks that setVoiceMode turns a mode index into
 * a voice limit and a legato flag. An index outside the list leaves the previous limit in place.
 * Further tests cover the order of held keys and legato glides that keep velocity and envelope. A
 * last test checks that pitch wheel, controller and aftertouch messages leave the output
 * unchanged.
 */
#include "SynthRig.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
    using Mode = ParameterChoices::VoiceMode;
    // Short aliases keep the case table below on one line per case.
    constexpr auto mono = Mode::mono, legatoMode = Mode::legato, poly2 = Mode::poly2, poly4 = Mode::poly4,
                   poly8 = Mode::poly8, poly16 = Mode::poly16;

    struct AllocationCase
    {
        const char* name;
        Mode mode;
        // "+60" presses key 60, "-60" releases it, "~" lets a second pass (every release ends).
        const char* keys;
        // What each of the eight voices sounds afterwards (see SynthRig::describeVoices).
        const char* expected;
    };

    // Words are separated by whitespace. The note number is parsed from everything after the first
    // character, so any word not starting with '+' is treated as a release. Each key event is
    // followed by 16 rendered samples so that it takes effect before the next one. "~" renders one
    // second's worth of samples, a count equal to the rig's sample rate.
    void play (SynthRig& rig, const std::string& keys)
    {
        std::istringstream words (keys);
        std::string word;
        while (words >> word)
        {
            if (word == "~")
            {
                rig.renderSamples ((int) rig.getSampleRate());
                continue;
            }

            // std::stoi throws on a word with no digits after its sign, which fails the test.
            const int note = std::stoi (word.substr (1));
            if (word[0] == '+')
                rig.noteOn (note, 0.8f);
            else
                rig.noteOff (note);
            rig.renderBlock (16);
        }
    }
}

class VoiceAllocation : public ::testing::TestWithParam<AllocationCase> {};

TEST_P (VoiceAllocation, KeySequenceLeavesTheExpectedNoteOnEachVoice)
{
    SynthRig rig;
    rig.setMode (GetParam().mode);

    play (rig, GetParam().keys);

    EXPECT_EQ (rig.describeVoices(), GetParam().expected) << "keys: " << GetParam().keys;
}

// In the expected strings, "." marks a voice with no note and an "r" suffix marks a releasing
// voice. For example, in poly4 "+60 +61 +62 +63 +64" leaves 64 on voice 0 and 61 to 63 untouched,
// and poly16 still lists only eight voices.
INSTANTIATE_TEST_SUITE_P (
    Modes, VoiceAllocation,
    ::testing::Values (
        AllocationCase { "Poly16NinthNoteTakesVoice0", poly16, "+60 +61 +62 +63 +64 +65 +66 +67 +68", "68 61 62 63 64 65 66 67" },
        AllocationCase { "Poly8NinthNoteTakesVoice0", poly8, "+60 +61 +62 +63 +64 +65 +66 +67 +68", "68 61 62 63 64 65 66 67" },
        AllocationCase { "Poly4FifthNoteTakesVoice0", poly4, "+60 +61 +62 +63 +64", "64 61 62 63 . . . ." },
        AllocationCase { "Poly4ReleasingVoiceStillCountsAsBusy", poly4, "+60 +61 +62 +63 -61 +64", "64 61r 62 63 . . . ." },
        AllocationCase { "Poly4StealsVoice0EvenWhenItHoldsTheNewestNote", poly4, "+60 +61 +62 +63 -60 ~ +64 +65", "65 61 62 63 . . . ." },
        AllocationCase { "Poly4FreedVoiceIsReusedFirst", poly4, "+60 +61 +62 -61 ~ +63", "60 63 62 . . . . ." },
        AllocationCase { "Poly2RepeatedNoteMovesToAFreeVoice", poly2, "+60 +60", "60r 60 . . . . . ." },
        AllocationCase { "Poly2ThirdNoteStealsVoice0", poly2, "+60 +62 +64", "64 62 . . . . . ." },
        AllocationCase { "MonoRepeatedNoteRestartsVoice0", mono, "+60 +60", "60 . . . . . . ." },
        AllocationCase { "MonoNewNoteRestartsVoice0", mono, "+60 +62", "62 . . . . . . ." },
        AllocationCase { "MonoReleasingNewestKeyEndsTheSound", mono, "+60 +62 -62", "62r . . . . . . ." },
        AllocationCase { "MonoReleasingAnOlderKeyChangesNothing", mono, "+60 +62 -60", "62 . . . . . . ." },
        AllocationCase { "LegatoSecondKeyKeepsTheFirstNote", legatoMode, "+60 +62", "60 . . . . . . ." },
        AllocationCase { "LegatoReleasingFirstKeyKeepsSounding", legatoMode, "+60 +62 -60", "60 . . . . . . ." },
        AllocationCase { "LegatoLastKeyUpReleases", legatoMode, "+60 +62 -60 -62", "60r . . . . . . ." },
        AllocationCase { "LegatoNewNoteDuringReleaseStealsVoice0", legatoMode, "+60 -60 +64", "64 . . . . . . ." },
        AllocationCase { "AllReleasedVoicesBecomeFree", poly16, "+60 +64 +67 -60 -64 -67 ~", ". . . . . . . ." }),
    CaseName());

struct ModeIndexCase
{
    const char* name;
    Mode previousMode; // the mode in force before
    // Passed to ParameterChoices::fromIndex; some cases use indices outside the list (9, 6, 7,
    // -1).
    int index;
    // Expected voiceLimit after the change.
    int limit;
    // Expected legato flag after the change.
    bool legato;
};

// Lets GoogleTest print a case by its name instead of dumping its bytes.
void PrintTo (const ModeIndexCase& c, std::ostream* stream) { *stream << c.name; }

class VoiceModeIndex : public ::testing::TestWithParam<ModeIndexCase> {};

TEST_P (VoiceModeIndex, SetsLimitAndLegatoAndAnUnknownIndexKeepsTheLimit)
{
    const auto& c = GetParam();
    CustomSynth synth;
    synth.setVoiceMode (c.previousMode);
    // Keeps the "unknown index keeps the limit" cases from passing by chance just because the
    // limit is still the initial 16.
    ASSERT_NE (synth.voiceLimit, 16) << "start from a limit other than the initial one";

    synth.setVoiceMode (ParameterChoices::fromIndex<Mode> (c.index));

    EXPECT_EQ (synth.voiceLimit, c.limit);
    EXPECT_EQ (synth.legato, c.legato);
}

// Known indices set the limit of their mode. The last four cases expect an unknown index to keep
// the previous limit, and after legato the flag is cleared while the one-voice limit stays.
INSTANTIATE_TEST_SUITE_P (
    VoiceModes, VoiceModeIndex,
    ::testing::Values (
        ModeIndexCase { "Mono", poly4, ParameterChoices::indexOf (mono), 1, false },
        ModeIndexCase { "Legato", poly4, ParameterChoices::indexOf (legatoMode), 1, true },
        ModeIndexCase { "Poly2", poly4, ParameterChoices::indexOf (poly2), 2, false },
        ModeIndexCase { "Poly4", poly2, ParameterChoices::indexOf (poly4), 4, false },
        ModeIndexCase { "Poly8", poly4, ParameterChoices::indexOf (poly8), 8, false },
        ModeIndexCase { "Poly16", poly4, ParameterChoices::indexOf (poly16), 16, false },
        ModeIndexCase { "IndexAboveTheListAfterPoly4", poly4, 9, 4, false },
        ModeIndexCase { "IndexJustAboveTheListAfterPoly2", poly2, 6, 2, false },
        ModeIndexCase { "NegativeIndexAfterPoly8", poly8, -1, 8, false },
        ModeIndexCase { "UnknownIndexAfterLegatoEndsLegatoButKeepsOneVoice", legatoMode, 7, 1, false }),
    CaseName());

// Trace: after +60 +64 +67 the list is 60 64 67. Pressing 64 again neither duplicates nor moves
// it, -60 leaves 64 67, and +72 is appended. A duplicate would have given four entries.
TEST (VoiceModes, HeldKeysFollowPressOrderWhateverTheMode)
{
    SynthRig rig;
    rig.setMode (poly4);
    play (rig, "+60 +64 +67 +64 -60 +72");

    const auto& held = rig.synth.heldNotes;
    ASSERT_EQ (held.size(), 3);
    EXPECT_EQ (held[0], 64);
    EXPECT_EQ (held[1], 67);
    EXPECT_EQ (held[2], 72);
    EXPECT_EQ (rig.synth.lastNote, 72);
}

TEST (VoiceModes, LegatoKeyChangesOnlyThePitchNotVelocityOrEnvelope)
{
    SynthRig rig;
    rig.setMode (legatoMode);
    rig.glideSeconds = 0.05f;
    rig.sustain = 0.6f;
    rig.noteOn (60, 0.5f);
    rig.renderSamples (24000); // well into the sustain

    auto& voice = rig.voice (0);
    // The envelope must already be at sustain, so the unchanged level after the second key proves
    // no new attack started.
    ASSERT_FLOAT_EQ (voice.getEnvelopeLevel(), 0.6f);

    rig.noteOn (67, 1.0f);
    rig.renderBlock (16);

    EXPECT_EQ (voice.getCurrentlyPlayingNote(), 60);
    // The velocity stays that of the first key (0.5, converted by midiVelocity), not the second
    // key's 1.0.
    EXPECT_FLOAT_EQ (voice.getVelocity(), SynthRig::midiVelocity (0.5f));
    EXPECT_FLOAT_EQ (voice.getEnvelopeLevel(), 0.6f); // no new attack
    // Sixteen samples into the 0.05 s glide, the frequency lies strictly between the two notes.
    EXPECT_GT (voice.getGlideFrequency(), SynthVoice::noteFrequency (60));
    EXPECT_LT (voice.getGlideFrequency(), SynthVoice::noteFrequency (67));

    // 2400 more samples are expected to finish the glide at exactly the second note's frequency.
    rig.renderSamples (2400);
    EXPECT_FLOAT_EQ (voice.getGlideFrequency(), SynthVoice::noteFrequency (67));

    rig.noteOff (67);
    rig.renderSamples (2400);
    EXPECT_FLOAT_EQ (voice.getGlideFrequency(), SynthVoice::noteFrequency (60)) << "returns to the key still held";
    // Key 60 is still held, so releasing 67 only glides back and does not release the envelope.
    EXPECT_FALSE (voice.getEnvelope().isReleased());
}

TEST (VoiceModes, LegatoReleasingTheFirstKeyKeepsTheSecondKeysPitch)
{
    SynthRig rig;
    rig.setMode (legatoMode);
    rig.noteOn (60);
    rig.renderBlock();
    rig.noteOn (64);
    rig.renderSamples (4800);
    rig.noteOff (60);
    rig.renderSamples (4800);

    // Key 64 is the only one still held, so the pitch stays on it and the voice still counts as
    // key down.
    EXPECT_FLOAT_EQ (rig.voice (0).getGlideFrequency(), SynthVoice::noteFrequency (64));
    EXPECT_TRUE (rig.voice (0).isKeyDown());
}

TEST (VoiceModes, PitchWheelAndControllersChangeNothing)
{
    // Each call builds a fresh rig so both renders start from the same state. The messages land at
    // samples 10, 20 and 30 of the 512-sample block: full-scale pitch wheel, controller 1 at 127,
    // and aftertouch on the sounding key.
    auto render = [] (bool withMessages)
    {
        SynthRig rig;
        rig.noteOn (60);
        if (withMessages)
        {
            rig.midi.addEvent (juce::MidiMessage::pitchWheel (1, 16383), 10);
            rig.midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 20);
            rig.midi.addEvent (juce::MidiMessage::aftertouchChange (1, 60, 100), 30);
        }
        rig.renderBlock (512);
        return std::vector<float> (rig.buffer.getReadPointer (0), rig.buffer.getReadPointer (0) + 512);
    };

    // The vectors compare with float ==, so every sample of channel 0 must match.
    EXPECT_EQ (render (true), render (false));
}
