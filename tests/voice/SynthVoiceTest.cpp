/*
 * Tests SynthVoice through SynthRig. The checks cover which sounds a voice accepts and that output
 * equals the engine times envelope and velocity through the default routing. They also cover mono
 * retriggering from the current level, when a voice frees, ADR notes, mono buffers, unprepared
 * voices, oscillators running in free voices, the display atomics, and repeatable seeded noise.
 */
#include "SynthRig.h"

#include "voice/SynthSound.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (SynthVoiceSound, PlaysOnlyTheSynthesisersOwnSound)
{
    // This sound accepts every note and channel, so the only reason to refuse it is its type.
    struct OtherSound : juce::SynthesiserSound
    {
        bool appliesToNote (int) override { return true; }
        bool appliesToChannel (int) override { return true; }
    };

    SynthVoice voice;
    juce::SynthesiserSound::Ptr own (new SynthSound()), other (new OtherSound());
    EXPECT_TRUE (voice.canPlaySound (own.get()));
    EXPECT_FALSE (voice.canPlaySound (other.get()));
}

TEST (SynthVoiceRender, OutputIsTheEngineThroughTheRoutingTimesEnvelopeAndVelocity)
{
    SynthRig rig;
    rig.engine1.osc[0].wave = OscillatorState::Wave::saw;
    rig.engine1.osc[1].level = -9.0f;
    rig.engine1.osc[1].tune = 7.0f;
    rig.engine1.volume = -3.0f;
    rig.attack = 0.01f;
    rig.noteOn (69, 0.5f);
    const auto& out = rig.renderBlock (1024);

    // The same engine and envelope on their own; both filters off, routing 0, volume 0.8,
    // centred: each side carries 0.5 x 0.8 x engine 1.
    VoiceEngine engine;
    engine.prepare (rig.getSampleRate());
    // A standalone engine and envelope get the rig's settings, so the voice's output can be
    // predicted sample by sample.
    engine.setBlockParameters (rig.engine1); // ramps from 0 over 20 ms, like the voice's
    engine.setBaseFrequency (440.0f);
    AmpEnvelope envelope;
    envelope.prepare (rig.getSampleRate());
    envelope.setParameters (rig.attack, rig.decay, rig.sustain, rig.release, false, nullptr, nullptr);
    envelope.start();

    // MIDI carries velocity in 7 bits, so the voice receives the quantised value rather than
    // exactly 0.5.
    const float velocity = SynthRig::midiVelocity (0.5f);
    for (int i = 0; i < 1024; ++i)
    {
        // Smoothers and counters advance before the sample is read in each step, as the voice
        // does. The 0.5 x 0.8 factor comes from the centred routing.
        engine.advanceSmoothers();
        envelope.advanceCounters();
        const float expected = 0.5f * (0.8f * engine.process (0.0f)) * envelope.nextValue() * velocity;
        ASSERT_NEAR (out.getSample (0, i), expected, 1.0e-6f) << "sample " << i;
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << "sample " << i;
    }
}

TEST (SynthVoiceRender, StolenVoiceAttacksFromItsCurrentLevel)
{
    SynthRig rig;
    rig.setMode (ParameterChoices::VoiceMode::mono);
    // A 1 s attack over 33600 samples (0.7 s) leaves the level at 0.7.
    rig.attack = 1.0f;
    rig.noteOn (60, 0.6f);
    rig.renderSamples (33600);
    const float level = rig.voice (0).getEnvelopeLevel();
    ASSERT_NEAR (level, 0.7f, 1.0e-3f);

    rig.noteOn (64, 0.9f);
    rig.renderBlock (1);

    EXPECT_EQ (rig.voice (0).getCurrentlyPlayingNote(), 64);
    EXPECT_FLOAT_EQ (rig.voice (0).getVelocity(), SynthRig::midiVelocity (0.9f));
    // One sample later the level has risen by 1/48000 from where the first note left it, not from
    // zero.
    EXPECT_NEAR (rig.voice (0).getEnvelopeLevel(), level + 1.0f / 48000.0f, 1.0e-6f);
}

TEST (SynthVoiceRender, VoiceBecomesFreeWhenItsReleaseEnds)
{
    SynthRig rig;
    rig.noteOn (60);
    rig.renderBlock();
    rig.noteOff (60);
    // The note-off sits at the start of the second block, so after this call the 9600-sample
    // release has run only 9344 samples. The next 512 samples pass its end.
    rig.renderSamples (9600 - 256);

    auto& voice = rig.voice (0);
    ASSERT_TRUE (voice.isVoiceActive()) << "the 0.2 s release is not over yet";

    rig.renderSamples (512);
    EXPECT_FALSE (voice.isVoiceActive());
    // A freed voice reports zero velocity and zero envelope level.
    EXPECT_EQ (voice.getVelocity(), 0.0f);
    EXPECT_EQ (voice.getEnvelopeLevel(), 0.0f);
}

TEST (SynthVoiceRender, AdrNoteIgnoresTheKeyAndEndsOnItsOwn)
{
    SynthRig rig;
    rig.adr = true;
    rig.attack = 0.01f;
    rig.decay = 0.02f;
    rig.sustain = 0.5f;
    rig.release = 0.01f;
    rig.noteOn (60);
    rig.renderBlock (64);
    rig.noteOff (60);
    rig.renderBlock (64);

    auto& voice = rig.voice (0);
    EXPECT_TRUE (voice.isVoiceActive());
    EXPECT_FALSE (voice.getEnvelope().isReleased()) << "the key release is ignored";

    rig.renderSamples (1440 - 128 + 500); // hold (30 ms) plus the 10 ms release and a margin
    EXPECT_FALSE (voice.isVoiceActive());
}

TEST (SynthVoiceRender, MonoBufferGetsTheLeftSignalOnly)
{
    SynthRig stereo, mono;
    // The mono rig's buffer is resized to one channel before rendering. Filter 1 is panned left,
    // so the stereo left channel is the louder one.
    mono.buffer.setSize (1, 256);
    for (auto* rig : { &stereo, &mono })
    {
        rig->filters.pan = { -0.5f, 0.0f };
        rig->noteOn (60);
        rig->renderBlock (256);
    }

    ASSERT_EQ (mono.buffer.getNumChannels(), 1);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (mono.buffer.getSample (0, i), stereo.buffer.getSample (0, i));
    EXPECT_GT (stereo.buffer.getMagnitude (0, 0, 256), stereo.buffer.getMagnitude (1, 0, 256));
}

TEST (SynthVoiceRender, UnpreparedVoiceLeavesTheBufferAlone)
{
    SynthVoice voice;
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    buffer.setSample (1, 3, 0.25f);
    // The voice was never prepared, so rendering must leave the buffer as it was, including the
    // 0.25 already on channel 1.
    voice.startNote (60, 1.0f, nullptr, 8192);

    voice.renderNextBlock (buffer, 0, 64);

    EXPECT_EQ (buffer.getMagnitude (0, 0, 64), 0.0f);
    EXPECT_EQ (buffer.getSample (1, 3), 0.25f);
    EXPECT_EQ (buffer.getMagnitude (1, 4, 60), 0.0f);
}

TEST (SynthVoiceRender, FreeVoicesKeepTheirOscillatorsRunning)
{
    SynthRig rig;
    // No note is played, yet voice 5's oscillator must still advance.
    rig.renderSamples (100);

    // 440 Hz at 48 kHz for 100 samples, whether or not a note sounds.
    EXPECT_NEAR (rig.voice (5).getEngine (0).getOscillator (0).getPhase(), std::fmod (100.0 * 440.0 / 48000.0, 1.0), 1.0e-5);
    EXPECT_FALSE (rig.voice (5).isVoiceActive());
}

TEST (SynthVoiceDisplay, LastRenderedSoundingVoiceWritesStageAndSeconds)
{
    SynthRig rig;
    rig.noteOn (60);
    // 4800 samples are 0.1 s after the note-on.
    rig.renderSamples (4800);
    EXPECT_EQ (rig.displayStage.load(), 1);
    EXPECT_FLOAT_EQ (rig.displaySeconds.load(), 0.1f);

    rig.noteOn (64);
    // Both voices sound, and voice 1 writes after voice 0, so the display shows its 2400 samples,
    // which is 0.05 s.
    rig.renderSamples (2400);
    EXPECT_FLOAT_EQ (rig.displaySeconds.load(), 0.05f) << "voice 1 renders after voice 0";

    rig.noteOff (64);
    // 960 samples are 0.02 s after the key release, and the stage moves to 2.
    rig.renderSamples (960);
    EXPECT_EQ (rig.displayStage.load(), 2);
    EXPECT_FLOAT_EQ (rig.displaySeconds.load(), 0.02f);
}

TEST (SynthVoiceNoise, SeededSynthsRenderTheSameNoise)
{
    // The seed and the FM settings are the only changes from the defaults. Three notes render one
    // 512-sample block, and the left channel is compared across seeds.
    auto render = [] (juce::int64 seed)
    {
        SynthRig rig;
        rig.synth.setNoiseSeeds (seed);
        rig.engine1.fmSourceMix = 0.0f;
        rig.engine1.osc[0].fmAmount = 0.05f;
        for (int note : { 60, 64, 67 })
            rig.noteOn (note);
        rig.renderBlock (512);
        return std::vector<float> (rig.buffer.getReadPointer (0), rig.buffer.getReadPointer (0) + 512);
    };

    const auto first = render (11);
    EXPECT_EQ (first, render (11));
    EXPECT_NE (first, render (12));
}
