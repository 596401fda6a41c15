/*
 * Checks ReverbFx against JUCE's dsp::Reverb set up with the same parameters, fully wet. It then
 * tests behaviour the tests rely on: a fully wet FxSlot gives no direct sound, freeze holds the
 * tail and ignores new input, width zero makes both channels equal, and blocks of more than two
 * channels pass through unchanged. store writes settings the way a host does, and burst makes a
 * short noise burst followed by silence.
 */
#include "FxTestRig.h"
#include "TestSignals.h"

#include "effects/FxSlot.h"
#include "effects/ReverbFx.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 256;
    const juce::dsp::ProcessSpec stereoSpec { sampleRate, (juce::uint32) blockSize, 2 };

    struct ReverbSettings
    {
        float size = 0.5f, damping = 0.5f, width = 1.0f;
        bool freeze = false;
    };

    // Each value is normalised and snapped by set, so tests read back the reached values with raw
    // rather than trusting these ones.
    void store (FxTestRig& rig, const juce::String& prefix, const ReverbSettings& settings)
    {
        rig.set (prefix + "REV_SIZE", settings.size);
        rig.set (prefix + "REV_DAMP", settings.damping);
        rig.set (prefix + "REV_WIDTH", settings.width);
        rig.set (prefix + "REV_FREEZE", settings.freeze ? 1.0f : 0.0f);
    }

    // A short burst of noise at the start, then silence.
    juce::AudioBuffer<float> burst (int numSamples, int burstLength = 64)
    {
        auto buffer = TestSignals::noise (2, numSamples, 0.5f, 3);
        for (int c = 0; c < 2; ++c)
            buffer.clear (c, burstLength, numSamples - burstLength);
        return buffer;
    }

    float rmsOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
    {
        return buffer.getRMSLevel (channel, start, length);
    }
}

//==============================================================================
// The effect is JUCE's reverb, fully wet, with its room size, damping, width and freeze taken
// from the slot's parameters.

struct ReverbCase
{
    const char* name;
    ReverbSettings settings;
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo (const ReverbCase& c, std::ostream* stream) { *stream << c.name; }

class ReverbMapping : public ::testing::TestWithParam<ReverbCase> {};

TEST_P (ReverbMapping, MatchesJucesReverbWithTheSlotSettingsFullyWet)
{
    const auto& c = GetParam();
    FxTestRig rig;
    store (rig, "S2_", c.settings);

    juce::Reverb::Parameters expectedSettings;
    // Taken back from the tree, so the reference uses the snapped values the effect actually
    // reads.
    expectedSettings.roomSize = rig.raw ("S2_REV_SIZE");
    expectedSettings.damping = rig.raw ("S2_REV_DAMP");
    expectedSettings.width = rig.raw ("S2_REV_WIDTH");
    expectedSettings.freezeMode = rig.raw ("S2_REV_FREEZE");
    // Wet 1 and dry 0 make the reference fully wet, which is what ReverbFx is expected to output.
    expectedSettings.wetLevel = 1.0f;
    expectedSettings.dryLevel = 0.0f;

    juce::dsp::Reverb reference;
    reference.setParameters (expectedSettings);
    reference.prepare (stereoSpec);
    ReverbFx reverb (rig.tree(), "S2_");
    reverb.prepare (stereoSpec);

    const auto input = TestSignals::noise (2, blockSize * 40, 0.5f, 5);
    auto expected = input, actual = input;
    TestSignals::inBlocks (expected, blockSize, [&] (const auto& context)
    {
        reference.setParameters (expectedSettings);
        reference.process (context);
    });
    TestSignals::inBlocks (actual, blockSize, [&] (const auto& context) { reverb.process (context); });

    EXPECT_EQ (TestSignals::maxDifference (actual, expected), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (
    ReverbFx, ReverbMapping,
    ::testing::Values (ReverbCase { "Defaults", {} },
                       ReverbCase { "LargeBrightNarrow", { 0.9f, 0.1f, 0.3f, false } },
                       ReverbCase { "SmallDarkMono", { 0.2f, 0.8f, 0.0f, false } },
                       ReverbCase { "Frozen", { 0.7f, 0.4f, 0.6f, true } }),
    CaseName());

//==============================================================================

TEST (ReverbFx, FullyWetSlotHasNoDirectSoundOnlyTheTail)
{
    FxTestRig rig;
    // indexOf gives the choice index of the reverb type.
    rig.set ("S1_TYPE", (float) ParameterChoices::indexOf (ParameterChoices::EffectType::reverb));
    rig.set ("S1_MIX", 1.0f);
    FxSlot slot (rig.tree(), "S1_", &rig.matrix);
    slot.prepare (stereoSpec);

    // From the very first block after preparation: the reverb must not start from its own
    // default levels, which mix in direct sound.
    auto buffer = TestSignals::impulse (2, (int) sampleRate, { 0.8f, 0.8f });
    TestSignals::inBlocks (buffer, blockSize, [&] (const auto& context) { slot.process (context); });

    // The shortest comb of the reverb is about 25 ms long: nothing comes out before it.
    const int direct = (int) (0.02 * sampleRate);
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ (TestSignals::peak (buffer, c, 0, direct), 0.0f) << "channel " << c;
        // Takes the RMS of samples 882 to 14111, which lies well inside the tail.
        EXPECT_GT (rmsOf (buffer, c, direct, (int) (0.3 * sampleRate)), 1.0e-3f) << "channel " << c;
    }
}

TEST (ReverbFx, FreezeKeepsTheTailAndTakesInNoNewInput)
{
    // After a burst, freeze (or not) and then feed silence or loud noise for two seconds.
    const auto tailAfter = [] (bool freeze, bool loudInput)
    {
        FxTestRig rig;
        store (rig, "S1_", { 0.6f, 0.3f, 1.0f, false });
        ReverbFx reverb (rig.tree(), "S1_");
        reverb.prepare (stereoSpec);

        // 40 blocks of 256 samples gives 10240 samples. Because this is a whole number of blocks,
        // the freeze switch lands exactly on a block boundary.
        const int warmUp = blockSize * 40;
        auto buffer = burst (warmUp + (int) (2.0 * sampleRate));
        if (loudInput)
        {
            // Seed 11 and amplitude 0.9 give new loud input that differs from the burst.
            const auto noise = TestSignals::noise (2, buffer.getNumSamples() - warmUp, 0.9f, 11);
            for (int c = 0; c < 2; ++c)
                buffer.copyFrom (c, warmUp, noise, c, 0, noise.getNumSamples());
        }

        int done = 0;
        TestSignals::inBlocks (buffer, blockSize, [&] (const auto& context)
        {
            // Freeze is set, or explicitly left off, just before the first block after warm-up is
            // processed.
            if (done == warmUp)
                rig.set ("S1_REV_FREEZE", freeze ? 1.0f : 0.0f);
            reverb.process (context);
            done += (int) context.getOutputBlock().getNumSamples();
        });

        juce::AudioBuffer<float> tail (2, buffer.getNumSamples() - warmUp);
        for (int c = 0; c < 2; ++c)
            tail.copyFrom (c, 0, buffer, c, warmUp, tail.getNumSamples());
        return tail;
    };

    const auto frozenQuiet = tailAfter (true, false);
    const auto frozenLoud = tailAfter (true, true);
    const auto releasedQuiet = tailAfter (false, false);

    // Identical output with loud and quiet input shows that no new input entered the frozen
    // reverb.
    EXPECT_EQ (TestSignals::maxDifference (frozenLoud, frozenQuiet), 0.0f) << "new input reached the frozen reverb";

    // Past the 10 ms that JUCE takes to settle its feedback, the frozen tail holds its level,
    // while the same tail left to itself dies away.
    const int second = (int) sampleRate, early = (int) (0.05 * sampleRate), window = (int) (0.2 * sampleRate);
    const float frozenEarly = rmsOf (frozenQuiet, 0, early, window);
    ASSERT_GT (frozenEarly, 1.0e-3f);
    // The frozen level one second later must stay within 5% of its early level.
    EXPECT_NEAR (rmsOf (frozenQuiet, 0, second + early, window), frozenEarly, 0.05f * frozenEarly);
    // The released tail must fall below 10% of the frozen early level.
    EXPECT_LT (rmsOf (releasedQuiet, 0, second + early, window), 0.1f * frozenEarly);
}

TEST (ReverbFx, WidthZeroGivesBothChannelsTheSameSignal)
{
    const auto render = [] (float width)
    {
        FxTestRig rig;
        store (rig, "S1_", { 0.6f, 0.5f, width, false });
        ReverbFx reverb (rig.tree(), "S1_");
        reverb.prepare (stereoSpec);

        // Seed 9 gives each channel its own noise, so equal outputs can only come from width 0.
        auto buffer = TestSignals::noise (2, blockSize * 20, 0.5f, 9); // different on each side
        TestSignals::inBlocks (buffer, blockSize, [&] (const auto& context) { reverb.process (context); });
        return buffer;
    };

    const auto narrow = render (0.0f);
    // Rules out both channels being equal simply because the output is silent.
    ASSERT_GT (narrow.getMagnitude (0, 0, narrow.getNumSamples()), 1.0e-3f);
    for (int i = 0; i < narrow.getNumSamples(); ++i)
        ASSERT_EQ (narrow.getSample (0, i), narrow.getSample (1, i)) << "sample " << i;

    const auto wide = render (1.0f);
    bool sidesDiffer = false;
    for (int i = 0; i < wide.getNumSamples() && ! sidesDiffer; ++i)
        sidesDiffer = wide.getSample (0, i) != wide.getSample (1, i);
    // Width 1 must keep the sides apart, so the equality at width 0 comes from the width setting.
    EXPECT_TRUE (sidesDiffer);
}

TEST (ReverbFx, BlockOfMoreThanTwoChannelsPassesUnchanged)
{
    FxTestRig rig;
    ReverbFx reverb (rig.tree(), "S1_");
    // Prepared for three channels, which the test expects the reverb to leave alone.
    reverb.prepare ({ sampleRate, (juce::uint32) blockSize, 3 });

    const auto input = TestSignals::noise (3, blockSize * 8, 0.5f, 4);
    auto buffer = input;
    TestSignals::inBlocks (buffer, blockSize, [&] (const auto& context) { reverb.process (context); });

    EXPECT_EQ (TestSignals::maxDifference (buffer, input), 0.0f);
}
