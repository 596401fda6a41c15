/*
 * Checks that ChorusFx and PhaserFx produce exactly the output of JUCE's Chorus and Phaser set up
 * by hand. referenceOutput builds the JUCE effect fully wet and applies the settings before every
 * block. adapterOutput builds the adapter on prefix "S3_" and lets it read the rig's tree. Chorus
 * cases store raw values to test how the centre delay is limited, while phaser cases set values
 * the way a host does and read back what was reached. A last test checks that blocks longer than
 * the prepared size give the same output as short ones.
 */
#include "FxTestRig.h"
#include "TestSignals.h"

#include "effects/ChorusFx.h"
#include "effects/PhaserFx.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 128;
    const juce::dsp::ProcessSpec stereoSpec { sampleRate, (juce::uint32) blockSize, 2 };

    struct Settings
    {
        // centre is the chorus centre delay in ms or the phaser centre frequency in Hz, depending
        // on the effect.
        float rate, depth, centre, feedback;
    };

    // JUCE's effect set up by hand with the given settings, fully wet.
    template <typename JuceEffect>
    juce::AudioBuffer<float> referenceOutput (const juce::AudioBuffer<float>& input, const Settings& settings,
                                              void (JuceEffect::*setCentre) (float))
    {
        JuceEffect effect;
        effect.setMix (1.0f);
        effect.prepare (stereoSpec);
        effect.reset();

        auto buffer = input;
        TestSignals::inBlocks (buffer, blockSize, [&] (const auto& context)
        {
            // Settings are applied again before each block, within the same block boundaries the
            // adapter sees.
            effect.setRate (settings.rate);
            effect.setDepth (settings.depth);
            (effect.*setCentre) (settings.centre);
            effect.setFeedback (settings.feedback);
            effect.process (context);
        });
        return buffer;
    }

    template <typename Adapter>
    juce::AudioBuffer<float> adapterOutput (FxTestRig& rig, const juce::AudioBuffer<float>& input)
    {
        // No matrix is passed, so only the stored tree values can drive the adapter.
        Adapter adapter (rig.tree(), "S3_");
        adapter.prepare (stereoSpec);
        adapter.reset();

        auto buffer = input;
        TestSignals::inBlocks (buffer, blockSize, [&] (const auto& context) { adapter.process (context); });
        return buffer;
    }
}

struct ChorusCase
{
    const char* name;
    Settings stored;
    // The centre delay the JUCE chorus is expected to receive after the adapter limits the stored
    // value.
    float centreReachingJuce;
};

class ChorusAdapter : public ::testing::TestWithParam<ChorusCase> {};

TEST_P (ChorusAdapter, MatchesJucesChorusWithTheStoredSettings)
{
    const auto& param = GetParam();
    FxTestRig rig;
    // storeRaw bypasses the parameter's range, so stored values outside it, such as 150 or 0.2,
    // reach the adapter unchanged.
    rig.storeRaw ("S3_CHO_RATE", param.stored.rate);
    rig.storeRaw ("S3_CHO_DEPTH", param.stored.depth);
    rig.storeRaw ("S3_CHO_DELAY", param.stored.centre);
    rig.storeRaw ("S3_CHO_FB", param.stored.feedback);

    const auto input = TestSignals::noise (2, blockSize * 12);
    // Only the centre differs from the stored settings. Rate, depth and feedback reach JUCE as
    // stored.
    auto expectedSettings = param.stored;
    expectedSettings.centre = param.centreReachingJuce;

    const auto expected = referenceOutput<juce::dsp::Chorus<float>> (input, expectedSettings,
                                                                     &juce::dsp::Chorus<float>::setCentreDelay);
    EXPECT_EQ (TestSignals::maxDifference (adapterOutput<ChorusFx> (rig, input), expected), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (
    ChorusFx, ChorusAdapter,
    ::testing::Values (ChorusCase { "Defaults", { 1.0f, 0.3f, 7.0f, 0.0f }, 7.0f },
                       ChorusCase { "NegativeFeedback", { 2.5f, 0.8f, 20.0f, -0.6f }, 20.0f },
                       ChorusCase { "DelayBeyondItsRangeButWithinJucesIsKept", { 1.0f, 0.5f, 75.0f, 0.2f }, 75.0f },
                       ChorusCase { "LongDelayIsLimitedTo100ms", { 1.0f, 0.5f, 150.0f, 0.2f }, 100.0f },
                       ChorusCase { "ShortDelayIsLimitedTo1ms", { 1.0f, 0.5f, 0.2f, 0.2f }, 1.0f }),
    CaseName());

struct PhaserCase
{
    const char* name;
    Settings stored;
};

class PhaserAdapter : public ::testing::TestWithParam<PhaserCase> {};

TEST_P (PhaserAdapter, MatchesJucesPhaserWithTheStoredSettings)
{
    const auto& param = GetParam();
    FxTestRig rig;
    // set normalises and snaps each value, so the reference is fed the values read back through
    // raw rather than the requested ones.
    rig.set ("S3_PHA_RATE", param.stored.rate);
    rig.set ("S3_PHA_DEPTH", param.stored.depth);
    rig.set ("S3_PHA_FREQ", param.stored.centre);
    rig.set ("S3_PHA_FB", param.stored.feedback);
    const Settings reached { rig.raw ("S3_PHA_RATE"), rig.raw ("S3_PHA_DEPTH"), rig.raw ("S3_PHA_FREQ"),
                             rig.raw ("S3_PHA_FB") };

    const auto input = TestSignals::noise (2, blockSize * 12);
    const auto expected = referenceOutput<juce::dsp::Phaser<float>> (input, reached,
                                                                     &juce::dsp::Phaser<float>::setCentreFrequency);
    EXPECT_EQ (TestSignals::maxDifference (adapterOutput<PhaserFx> (rig, input), expected), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (PhaserFx, PhaserAdapter,
                          ::testing::Values (PhaserCase { "Defaults", { 0.5f, 0.5f, 1000.0f, 0.0f } },
                                             PhaserCase { "NegativeFeedback", { 3.0f, 0.9f, 400.0f, -0.7f } }),
                          CaseName());

// Each effect is prepared for 128 samples, then run once in 128-sample blocks and once in a single
// 512-sample block. The outputs must match exactly.
TEST (ChorusAndPhaserBlocks, BlocksLongerThanPreparedAreProcessedInPiecesAndMatchShortBlocks)
{
    FxTestRig rig;
    const auto input = TestSignals::noise (2, blockSize * 4);

    // Kind 0 tests the chorus and kind 1 the phaser.
    for (auto kind : { 0, 1 })
    {
        // Both instances read the same tree with its default values, so only the block size
        // differs between them.
        std::unique_ptr<FxProcessorBase> shortBlocks, oneLongBlock;
        if (kind == 0)
        {
            shortBlocks = std::make_unique<ChorusFx> (rig.tree(), "S1_");
            oneLongBlock = std::make_unique<ChorusFx> (rig.tree(), "S1_");
        }
        else
        {
            shortBlocks = std::make_unique<PhaserFx> (rig.tree(), "S1_");
            oneLongBlock = std::make_unique<PhaserFx> (rig.tree(), "S1_");
        }

        auto expected = input;
        shortBlocks->prepare (stereoSpec);
        TestSignals::inBlocks (expected, blockSize, [&] (const auto& context) { shortBlocks->process (context); });

        auto actual = input;
        oneLongBlock->prepare (stereoSpec);
        TestSignals::inBlocks (actual, blockSize * 4, [&] (const auto& context) { oneLongBlock->process (context); });

        EXPECT_EQ (TestSignals::maxDifference (actual, expected), 0.0f) << (kind == 0 ? "chorus" : "phaser");
    }
}
