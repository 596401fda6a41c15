#include "support/ProcessorHarness.h"

#include "voice/SynthVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// The modulation envelopes and "Note Trigger" LFOs follow the passage of the whole synthesiser
// from silence to sound and back, seen at the start of the block after it happened. Voices go on
// sounding for several blocks after their key is released, so a gate that followed the keys
// instead of the voices would close too early. These tests only rely on voices being active
// while a key is held and finishing some blocks after its release, so they hold for any voice
// engine.
class VoiceActivityGate : public ::testing::Test
{
protected:
    static constexpr int blockSize = 512;
    static constexpr float lfoRate = 0.1f; // slow enough that no LFO wraps during a test
    static constexpr float phasePerBlock = blockSize * lfoRate / 48000.0f;
    // Envelope 1 one block after a gate: it jumped to 1 and decays 1/5 per second.
    static constexpr float envelope1AfterGate = 1.0f - blockSize / (5.0f * 48000.0f);
    // A release of almost five blocks from full level.
    static constexpr float releaseSeconds = 0.05f;

    void SetUp() override
    {
        h.setParameter ("ENV_A", 0.0f);
        h.setParameter ("ENV_R", releaseSeconds);

        // Envelope 1 jumps to 1 on the gate and then decays slowly: a second attack would jump up again.
        h.setParameter ("MODENV1_A", 0.0f);
        h.setParameter ("MODENV1_D", 5.0f);
        h.setParameter ("MODENV1_S", 0.0f);
        h.setParameter ("MODENV1_R", 5.0f);

        // Envelope 2 holds exactly 1 while the gate is open, so the start of its release shows.
        h.setParameter ("MODENV2_A", 0.0f);
        h.setParameter ("MODENV2_D", 0.001f);
        h.setParameter ("MODENV2_S", 1.0f);
        h.setParameter ("MODENV2_R", 5.0f);

        h.setParameter ("LFO1_RATE_HZ", lfoRate);
        h.setParameter ("LFO1_RETRIG", 1.0f); // "Note Trigger"
        h.setParameter ("LFO2_RATE_HZ", lfoRate);

        render();
        render();
    }

    void render (int numSamples = blockSize)
    {
        h.renderBlock (numSamples);
        freeRunningPhases.push_back (lfoPhase (1));
    }

    bool anyVoiceActive()
    {
        auto& synth = h.processor.getSynth();
        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (synth.getVoice (i)->isVoiceActive())
                return true;
        return false;
    }

    // Renders until no voice is active after a block; checks envelope 2 still holds 1 after every
    // one of these blocks. Returns false if the voices never finished.
    bool renderUntilVoicesFinishWithGateOpen()
    {
        for (int block = 0; block < 200; ++block)
        {
            render();
            EXPECT_EQ (envelope2(), 1.0f) << "the gate closed while a voice was sounding, block " << block;
            if (! anyVoiceActive())
                return true;
        }
        return false;
    }

    float lfoPhase (int index) const { return h.processor.getLfo (index).getPhase(); }
    float envelope1() const { return h.processor.getModEnv1Display(); }
    float envelope2() const { return h.processor.getModEnv2Display(); }

    void expectFreeRunningLfoNeverRestarted() const
    {
        for (size_t i = 1; i < freeRunningPhases.size(); ++i)
            ASSERT_NEAR (freeRunningPhases[i] - freeRunningPhases[i - 1], phasePerBlock, 1.0e-6f) << "block " << i;
    }

    ProcessorHarness h { 48000.0, blockSize };
    std::vector<float> freeRunningPhases;
};

TEST_F (VoiceActivityGate, OpensAtTheStartOfTheBlockAfterTheFirstVoiceStarts)
{
    const float phaseBefore = lfoPhase (0);

    h.noteOn (60, 1.0f, 100);
    render();
    ASSERT_TRUE (anyVoiceActive());
    EXPECT_EQ (envelope1(), 0.0f);
    EXPECT_EQ (envelope2(), 0.0f);
    EXPECT_NEAR (lfoPhase (0), phaseBefore + phasePerBlock, 1.0e-6f);

    render();
    EXPECT_NEAR (envelope1(), envelope1AfterGate, 1.0e-4f);
    EXPECT_EQ (envelope2(), 1.0f);
    EXPECT_EQ (h.processor.modMatrix.getSourceValue (3), envelope1());
    EXPECT_EQ (h.processor.modMatrix.getSourceValue (4), envelope2());
    EXPECT_NEAR (lfoPhase (0), phasePerBlock, 1.0e-6f); // restarted at the block start
    expectFreeRunningLfoNeverRestarted();
}

TEST_F (VoiceActivityGate, OverlappingChordsOpenItOnce)
{
    std::vector<float> envelopeValues, triggeredPhases;

    for (int block = 0; block < 20; ++block)
    {
        if (block == 0)
            for (int note : { 60, 64, 67 })
                h.noteOn (note);
        if (block == 5) // a second chord while the first is held
            for (int note : { 62, 65, 69 })
                h.noteOn (note, 0.8f, 200);
        if (block == 8)
            for (int note : { 60, 64, 67 })
                h.noteOff (note);
        if (block == 12)
            for (int note : { 62, 65, 69 })
                h.noteOff (note, 0);
        if (block == 14) // a third chord while the second is still releasing, no key held
            for (int note : { 59, 63 })
                h.noteOn (note, 0.8f, 256);

        render();
        ASSERT_TRUE (anyVoiceActive()) << "block " << block;
        if (block >= 1)
        {
            envelopeValues.push_back (envelope1());
            triggeredPhases.push_back (lfoPhase (0));
        }
    }

    EXPECT_NEAR (envelopeValues.front(), envelope1AfterGate, 1.0e-4f);
    for (size_t i = 1; i < envelopeValues.size(); ++i)
    {
        EXPECT_LT (envelopeValues[i], envelopeValues[i - 1]) << "envelope restarted, block " << i + 1;
        EXPECT_GT (triggeredPhases[i], triggeredPhases[i - 1]) << "LFO restarted, block " << i + 1;
    }
}

TEST_F (VoiceActivityGate, ClosesTheBlockAfterTheLastVoiceHasFinished)
{
    h.noteOn (60);
    h.noteOn (64);
    render();
    render();
    ASSERT_EQ (envelope2(), 1.0f);

    h.noteOff (60);
    h.noteOff (64, 300);
    ASSERT_TRUE (renderUntilVoicesFinishWithGateOpen());

    render();
    EXPECT_LT (envelope2(), 1.0f);
    EXPECT_GT (envelope2(), 0.99f); // a 5 s release has only just begun
}

TEST_F (VoiceActivityGate, OpensAgainOnlyAfterSilence)
{
    h.noteOn (60);
    render();
    render();
    h.noteOff (60);
    ASSERT_TRUE (renderUntilVoicesFinishWithGateOpen());
    render();
    render();
    const float releasing = envelope1();
    ASSERT_LT (releasing, envelope1AfterGate - 0.002f);

    h.noteOn (67);
    render();
    EXPECT_LE (envelope1(), releasing); // no new attack yet
    EXPECT_GT (lfoPhase (0), phasePerBlock * 2.0f);

    render();
    EXPECT_NEAR (envelope1(), envelope1AfterGate, 1.0e-4f);
    EXPECT_NEAR (lfoPhase (0), phasePerBlock, 1.0e-6f);
    expectFreeRunningLfoNeverRestarted();
}

TEST_F (VoiceActivityGate, EmptyBlockPublishesZeroEnvelopesAndLeavesThemRunning)
{
    h.noteOn (60);
    render();
    render();
    ASSERT_EQ (envelope2(), 1.0f);

    h.renderBlock (0);
    EXPECT_EQ (envelope2(), 0.0f);
    EXPECT_EQ (h.processor.modMatrix.getSourceValue (4), 0.0f);

    render();
    EXPECT_EQ (envelope2(), 1.0f);
}

TEST_F (VoiceActivityGate, AmplitudePeakSourceIsTheLoudestActiveVoiceAtTheBlockStart)
{
    // Three notes with slow attacks started a few blocks apart, the first released early: for a
    // while the middle voice is the loudest, louder than both the first and the last voice.
    h.setParameter ("ENV_A", 0.1f);
    auto& synth = h.processor.getSynth();
    bool middleVoiceWasLoudest = false;

    for (int block = 0; block < 24; ++block)
    {
        if (block == 0)
            h.noteOn (60);
        if (block == 3)
            h.noteOn (64);
        if (block == 6)
            h.noteOn (67);
        if (block == 10)
            h.noteOff (60);
        if (block == 16)
            for (int note : { 64, 67 })
                h.noteOff (note);

        std::vector<float> activeLevels;
        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (auto* voice = dynamic_cast<SynthVoice*> (synth.getVoice (i)); voice != nullptr && voice->isVoiceActive())
                activeLevels.push_back (voice->getEnvelopeLevel());

        const float expected = activeLevels.empty() ? 0.0f : *std::max_element (activeLevels.begin(), activeLevels.end());
        if (activeLevels.size() >= 3 && expected > activeLevels.front() && expected > activeLevels.back())
            middleVoiceWasLoudest = true;

        render();
        EXPECT_EQ (h.processor.modMatrix.getSourceValue (5), expected) << "block " << block;
    }

    EXPECT_TRUE (middleVoiceWasLoudest);
}

TEST_F (VoiceActivityGate, ASustainZeroEnvelopeReleasesOverItsReleaseTime)
{
    h.setParameter ("MODENV1_R", 0.5f);
    h.noteOn (60);
    render();
    render();
    h.noteOff (60);
    ASSERT_TRUE (renderUntilVoicesFinishWithGateOpen());
    const float atGateClose = envelope1();
    ASSERT_GT (atGateClose, 0.9f) << "still high in its slow decay";

    // From the gate's block on, it falls by atGateClose over 0.5 s (46.875 blocks).
    const float fallPerBlock = atGateClose * blockSize / (0.5f * 48000.0f);
    for (int block = 1; block <= 46; ++block)
    {
        render();
        ASSERT_NEAR (envelope1(), atGateClose - fallPerBlock * (float) block, 1.0e-4f) << "block " << block;
    }

    render();
    EXPECT_EQ (envelope1(), 0.0f) << "over after 0.5 s";
}
