/*
 * Renders whole voices through `ProcessorHarness` and checks them: no allocation while eight
 * voices play, steal and release; finite, bounded output at low rates with strong resonance; noise
 * that repeats per seed; the envelope stage shown in the processor's atomics; the default output
 * level; and a release that matches across block sizes. Parameters are set by identifier before
 * notes are played, and `renderSamples` renders the whole blocks it needs.
 */
#include "support/AllocationCounter.h"
#include "support/FiniteSamples.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    // Both engines on with every wave, FM from every source, noise on both engines and both
    // filters on in a half-serial routing: every per-sample path of a voice is in use.
    void useEveryVoiceFeature (ProcessorHarness& h)
    {
        const char* waves[] = { "E1_O1_WAVE", "E1_O2_WAVE", "E1_O3_WAVE", "E2_O1_WAVE", "E2_O2_WAVE", "E2_O3_WAVE" };
        // `i % 5` gives 0, 1, 2, 3, 4, 0, so each of the five wave indices is used at least once.
        for (int i = 0; i < 6; ++i)
            h.setParameter (waves[i], (float) (i % 5));
        for (const char* id : { "E1_O2_LEVEL", "E1_O3_LEVEL", "E2_O1_LEVEL", "E2_O2_LEVEL", "E2_O3_LEVEL" })
            h.setParameter (id, -6.0f);
        for (const char* id : { "E1_O1_FM_AMT", "E2_O2_FM_AMT" })
            h.setParameter (id, 0.3f);
        h.setParameter ("E2_ON", 1.0f);
        h.setParameter ("E1_FM_SOURCE_MIX", 0.5f);
        h.setParameter ("E2_FM_ENGINE_MIX", 0.5f);
        h.setParameter ("E1_NOISE_VOL", -20.0f);
        h.setParameter ("E2_NOISE_VOL", -20.0f);
        h.setParameter ("E2_NOISE_COLOR", 0.1f);
        h.setParameter ("F2_ON", 1.0f);
        h.setParameter ("F2_TYPE", 2.0f);
        h.setParameter ("FILTER_ROUTING", 0.5f);
        h.setParameter ("E2_FILTER_MIX", 0.7f);
        h.setParameter ("GLIDE_MODE", 0.0f);
    }
}

TEST (VoiceRealTime, EightSoundingVoicesRenderWithoutAllocating)
{
    ProcessorHarness harness (48000.0, 512);
    useEveryVoiceFeature (harness);

    // Warm-up: the first notes and blocks may set things up.
    harness.noteOn (40);
    harness.renderBlock();
    harness.renderBlock();

    // Created after the warm-up so only the allocations of the measured notes and blocks count.
    AllocationCounter counter;
    for (int note = 60; note < 68; ++note)
        harness.noteOn (note, 0.8f, 7 * (note - 60));
    for (int block = 0; block < 20; ++block)
    {
        if (block == 5)
            harness.noteOn (72, 1.0f, 100); // steals voice 0
        if (block == 10)
            for (int note = 60; note < 68; ++note)
                harness.noteOff (note, 3 * (note - 60));
        harness.renderBlock();
    }
    EXPECT_EQ (counter.count(), 0u);

    EXPECT_TRUE (allSamplesFinite (harness.buffer));
}

TEST (VoiceRealTime, OutputStaysFiniteAtLowSampleRatesWithTheTopCutoff)
{
    for (const double rate : { 22050.0, 44100.0 })
    {
        ProcessorHarness harness (rate, 256);
        useEveryVoiceFeature (harness);
        harness.setParameter ("F1_RES", 10.0f);
        harness.setParameter ("F2_RES", 10.0f);
        harness.setParameter ("F2_CUTOFF", 20000.0f);
        // Eight high notes put strong content near the top cutoff at both rates.
        for (int note = 90; note < 98; ++note)
            harness.noteOn (note);

        const auto samples = harness.renderSamples ((int) rate);
        ASSERT_TRUE (allSamplesFinite (samples)) << rate;

        float largest = 0.0f;
        for (float s : samples)
            largest = std::max (largest, std::abs (s));
        // Eight resonant voices may exceed 1, but any runaway filter would pass 100.
        EXPECT_LT (largest, 100.0f) << rate;
    }
}

TEST (VoiceNoiseSeed, SeededProcessorsRepeatTheirNoise)
{
    auto render = [] (juce::int64 seed)
    {
        ProcessorHarness harness (48000.0, 256);
        harness.setParameter ("E1_NOISE_VOL", 0.0f);
        // Seeds are set before the notes so both voices start from the seeded noise state.
        harness.processor.getSynth().setNoiseSeeds (seed);
        harness.noteOn (60);
        harness.noteOn (67);
        return harness.renderSamples (2048);
    };

    const auto first = render (3);
    // The same seed must give identical samples, and a different seed different ones.
    EXPECT_EQ (first, render (3));
    EXPECT_NE (first, render (4));
}

TEST (VoiceDisplay, StageFollowsTheNoteAndReturnsToZeroWhenAllVoicesAreFree)
{
    ProcessorHarness harness (48000.0, 480);
    harness.noteOn (60);
    // 4800 samples are ten 480-sample blocks, 0.1 s at 48 kHz, so the seconds shown equal 0.1.
    harness.renderSamples (4800);
    EXPECT_EQ (harness.processor.envDisplayStage.load(), 1);
    EXPECT_FLOAT_EQ (harness.processor.envDisplaySeconds.load(), 0.1f);

    harness.noteOff (60);
    // One 480-sample block is 0.01 s, the time shown after the stage changes.
    harness.renderBlock();
    EXPECT_EQ (harness.processor.envDisplayStage.load(), 2);
    EXPECT_FLOAT_EQ (harness.processor.envDisplaySeconds.load(), 0.01f) << "seconds restart at the release";

    // 480 + 9600 samples since the release exceed its 9600.
    harness.renderSamples (9600); // the 0.2 s release ends
    EXPECT_EQ (harness.processor.envDisplayStage.load(), 0);
}

TEST (VoiceMix, DefaultSoundPutsFourTenthsOfEngineOneOnEachSide)
{
    // Defaults: a 0 dB sine on engine 1, filter 1 at 20 kHz, routing 0, volume 0.8, centred.
    ProcessorHarness harness (48000.0, 480);
    harness.processor.modMatrix.removeRoute (0, "F1_CUTOFF"); // no LFO on the cutoff
    // Note 69 is 440 Hz.
    harness.noteOn (69, 1.0f);
    // The first 0.1 s lets the attack finish before the measured block.
    harness.renderSamples (4800);
    const auto& out = harness.renderBlock();

    // 480 samples hold 4.4 cycles of 440 Hz, so the block's magnitude is the sine's peak.
    EXPECT_NEAR (out.getMagnitude (0, 0, 480), 0.4f / 3.0f, 0.002f);
    // A centred voice must give identical left and right samples.
    for (int i = 0; i < 480; ++i)
        ASSERT_EQ (out.getSample (0, i), out.getSample (1, i));
}

TEST (VoiceRelease, APluckSoundsTheSameAtEveryBlockSizeAndReleasesOverItsReleaseTime)
{
    // Sustain 0, a 2 s decay, a 0.5 s release, the key released after 0.3 s.
    constexpr int releaseAt = 14400, releaseLength = 24000, total = 48000;

    auto render = [] (int blockSize)
    {
        ProcessorHarness harness (48000.0, blockSize);
        harness.processor.modMatrix.removeRoute (0, "F1_CUTOFF"); // modulation moves once per block
        harness.setParameter ("ENV_S", 0.0f);
        harness.setParameter ("ENV_D", 2.0f);
        harness.setParameter ("ENV_R", 0.5f);
        harness.noteOn (69);
        auto samples = harness.renderSamples (releaseAt);
        harness.noteOff (69);
        const auto rest = harness.renderSamples (total - releaseAt);
        samples.insert (samples.end(), rest.begin(), rest.end());
        return samples;
    };

    // The loudest sample of the 10 ms ending at sample end (a 440 Hz sine shows its peak in it).
    auto peakBefore = [] (const std::vector<float>& samples, int end)
    {
        float peak = 0.0f;
        for (int i = end - 480; i < end; ++i)
            peak = std::max (peak, std::abs (samples[(size_t) i]));
        return peak;
    };

    const auto reference = render (512);
    // Block sizes 32 and 2048 are compared sample by sample with the 512 render.
    for (const int blockSize : { 32, 2048 })
    {
        const auto other = render (blockSize);
        for (size_t i = 0; i < reference.size(); ++i)
            ASSERT_NEAR (other[i], reference[i], 1.0e-6f) << "block size " << blockSize << ", sample " << i;
    }

    const float atRelease = peakBefore (reference, releaseAt);
    ASSERT_GT (atRelease, 0.05f);
    for (const double fraction : { 0.25, 0.5, 0.75 })
    {
        const int end = releaseAt + (int) (fraction * releaseLength);
        // The peak must fall linearly: at fraction 0.5 the window ends at 14400 + 12000 = 26400
        // and the peak is half the one at release, within 3%.
        EXPECT_NEAR (peakBefore (reference, end), atRelease * (1.0 - fraction), 0.03 * atRelease) << fraction;
    }
    // Still sounding 10 samples before the release ends, and exactly silent after it.
    EXPECT_GT (peakBefore (reference, releaseAt + releaseLength - 10), 0.0f);
    for (int i = releaseAt + releaseLength + 1; i < total; ++i)
        ASSERT_EQ (reference[(size_t) i], 0.0f) << "sample " << i;
}
