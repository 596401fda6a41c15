/*
 * Tests how voices glide between note pitches: the note-to-frequency mapping, linear glides in
 * hertz in legato-only and always modes, the one-millisecond floor a zero glide time gets through
 * the processor, and what a new glide time does to a glide under way. The Glide fixture drives a
 * SynthRig with a 0.1 s glide, so a full glide takes 4800 one-sample steps at 48 kHz, and after()
 * renders samples and reads one voice's glide frequency.
 */
#include "SynthRig.h"

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr auto glideAlways = ParameterChoices::GlideMode::always;
    constexpr auto glideLegatoOnly = ParameterChoices::GlideMode::legatoOnly;

    float frequency (int note) { return SynthVoice::noteFrequency (note); }
}

// Equal temperament from A440: twelve notes double the frequency, so note 81 is 880 Hz and note 0
// is 440 x 2^(-69/12), about 8.176 Hz.
TEST (NoteFrequency, FollowsEqualTemperamentFromA440)
{
    EXPECT_EQ (frequency (69), 440.0f);
    EXPECT_EQ (frequency (81), 880.0f);
    EXPECT_EQ (frequency (57), 220.0f);
    EXPECT_FLOAT_EQ (frequency (60), 261.625565f);
    EXPECT_FLOAT_EQ (frequency (0), 8.17579892f);
}

class Glide : public ::testing::Test
{
protected:
    Glide() { rig.glideSeconds = 0.1f; } // floor (48000 x 0.1f) = 4800 steps

    // Renders n samples and returns voice v's glide frequency afterwards.
    float after (int n, int v = 0)
    {
        rig.renderSamples (n);
        return rig.voice (v).getGlideFrequency();
    }

    SynthRig rig;
    static constexpr int steps = 4800;
};

TEST_F (Glide, LegatoOnlyGlidesLinearlyInHertzFromTheHeldKeyInMono)
{
    rig.setMode (ParameterChoices::VoiceMode::mono);
    rig.glideMode = glideLegatoOnly;
    rig.noteOn (60);
    EXPECT_EQ (after (256), frequency (60)) << "the first note starts at its own pitch";

    rig.noteOn (72, 0.9f);
    const float start = frequency (60), target = frequency (72);
    // Halfway through the 4800 steps the pitch is the mean of the two frequencies in hertz, not in
    // semitones; 2399 more samples still fall short, and the 4800th step lands exactly on note 72.
    EXPECT_NEAR (after (steps / 2), (start + target) * 0.5f, 0.01f);
    EXPECT_LT (after (steps / 2 - 1), target);
    EXPECT_EQ (after (1), target);
    EXPECT_FLOAT_EQ (rig.voice (0).getVelocity(), SynthRig::midiVelocity (0.9f)) << "Mono restarts the note";
}

TEST_F (Glide, LegatoOnlyStartsAtTheOwnPitchWithoutAHeldKey)
{
    rig.setMode (ParameterChoices::VoiceMode::mono);
    rig.glideMode = glideLegatoOnly;
    rig.noteOn (60);
    rig.renderBlock();
    rig.noteOff (60);
    rig.renderBlock();
    // The key was lifted and a block rendered before note 72, so no key is held and legato-only
    // mode starts the new note at its own pitch.
    rig.noteOn (72);

    EXPECT_EQ (after (16), frequency (72));
}

TEST_F (Glide, AlwaysGlidesFromTheLastNoteBeforeTheBlockEvenForSeparateNotes)
{
    rig.glideMode = glideAlways;
    rig.noteOn (60);
    rig.renderBlock();
    rig.noteOff (60);
    EXPECT_EQ (rig.voice (0).getGlideFrequency(), frequency (60)) << "nothing to glide from at first";
    rig.renderSamples (48000);

    // Two notes in one block: both glide from note 60, the last note as of the block start.
    rig.noteOn (64, 1.0f, 0);
    rig.noteOn (67, 1.0f, 100);
    // Note 67 starts at sample 100 of this 101-sample block, so it has taken a single step, and
    // that step begins at note 60's pitch rather than at note 64 from earlier in the same block.
    rig.renderBlock (101);

    auto& second = rig.voice (1);
    ASSERT_EQ (second.getCurrentlyPlayingNote(), 67);
    const float step = (frequency (67) - frequency (60)) / steps;
    EXPECT_NEAR (second.getGlideFrequency(), frequency (60) + step, 1.0e-3f);
    EXPECT_EQ (rig.synth.lastNote, 67);

    // The next block's note glides from 67.
    rig.noteOn (72);
    rig.renderBlock (1);
    auto& third = rig.voice (2);
    ASSERT_EQ (third.getCurrentlyPlayingNote(), 72);
    EXPECT_NEAR (third.getGlideFrequency(), frequency (67) + (frequency (72) - frequency (67)) / steps, 1.0e-3f);
}

TEST (GlideThroughProcessor, ZeroGlideTimeStillRampsOverOneMillisecond)
{
    ProcessorHarness harness (48000.0, 256);
    harness.setParameter ("GLIDE_TIME", 0.0f); // handed to the voices as 1 ms: 48 steps at 48 kHz
    harness.setParameter ("GLIDE_MODE", (float) ParameterChoices::indexOf (glideAlways));
    harness.noteOn (60);
    harness.renderBlock();

    // After 47 of the 48 steps the second note sits between the two pitches; the 48th step lands
    // exactly on note 72.
    auto& second = dynamic_cast<SynthVoice&> (*harness.processor.getSynth().getVoice (1));
    harness.noteOn (72);
    harness.renderBlock (47);
    EXPECT_GT (second.getGlideFrequency(), frequency (60));
    EXPECT_LT (second.getGlideFrequency(), frequency (72));

    harness.renderBlock (1);
    EXPECT_EQ (second.getGlideFrequency(), frequency (72));
}

TEST_F (Glide, NewGlideTimeEndsAGlideInProgressAtItsTarget)
{
    rig.glideMode = glideAlways;
    rig.noteOn (60);
    rig.renderBlock();
    rig.noteOn (72);
    // 256 samples are far short of the 4800 steps, so the glide is still under way when the time
    // changes.
    ASSERT_LT (after (256, 1), frequency (72));

    rig.glideSeconds = 0.2f;
    rig.renderBlock (1);

    // The re-arm jumps to the target before the block renders.
    EXPECT_EQ (rig.voice (1).getGlideFrequency(), frequency (72));
}

TEST_F (Glide, UnchangedGlideTimeDoesNotDisturbAGlide)
{
    rig.glideMode = glideAlways;
    rig.noteOn (60);
    rig.renderBlock();
    rig.noteOn (72);

    // Eleven 16-sample blocks cover 176 of the 4800 steps, so while the glide time stays at 0.1 s
    // each block must raise the pitch without reaching the target.
    float previous = after (16, 1);
    for (int block = 0; block < 10; ++block)
    {
        const float now = after (16, 1);
        EXPECT_GT (now, previous);
        EXPECT_LT (now, frequency (72));
        previous = now;
    }
}
