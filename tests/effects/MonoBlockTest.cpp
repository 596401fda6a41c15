/*
 * Runs each non-none effect type in a slot prepared for one channel. The slot gets only channel 0
 * of a two-channel noise buffer, and channel 1 is filled with the sentinel 7.0. The output must be
 * finite and must differ from the input by more than 1e-3, and channel 1 must still hold the
 * sentinel everywhere.
 */
#include "FxTestRig.h"
#include "TestSignals.h"

#include "effects/FxSlot.h"
#include "support/FiniteSamples.h"

#include <gtest/gtest.h>

#include <cmath>

class EffectOnMonoBlock : public ::testing::TestWithParam<FxSlot::Type> {};

TEST_P (EffectOnMonoBlock, ProcessesTheOneChannelAndTouchesNoOther)
{
    constexpr float sentinel = 7.0f;
    constexpr int blockSize = 128;
    FxTestRig rig;
    rig.set ("S1_TYPE", (float) GetParam());
    rig.set ("S1_MIX", 1.0f);
    // 0.001 s is about 44 samples at 44100 Hz, so echoes land well inside each 128-sample block.
    rig.set ("S1_DEL_TIME_L", 0.001f);
    rig.set ("S1_DEL_PINGPONG", 1.0f);
    rig.set ("S1_BIT_DEPTH", 4.0f);

    FxSlot slot (rig.tree(), "S1_", &rig.matrix);
    slot.prepare ({ 44100.0, (juce::uint32) blockSize, 1 });

    const auto input = TestSignals::noise (2, blockSize * 8);
    auto buffer = input;
    // Any write the effect makes outside its one-channel block would change this value and fail
    // the check at the end.
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        buffer.setSample (1, i, sentinel);

    TestSignals::inBlocks (buffer, blockSize, [&] (const auto& context)
    {
        // Gives a view of channel 0 only, matching the single channel the slot was prepared with.
        auto mono = context.getOutputBlock().getSingleChannelBlock (0);
        slot.process (juce::dsp::ProcessContextReplacing<float> (mono));
    });

    EXPECT_TRUE (allSamplesFinite (buffer));
    float change = 0.0f;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        change = juce::jmax (change, std::abs (buffer.getSample (0, i) - input.getSample (0, i)));
    // Checks that the effect actually processed channel 0, so a slot that skipped mono blocks
    // would fail.
    EXPECT_GT (change, 1.0e-3f);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        ASSERT_EQ (buffer.getSample (1, i), sentinel);
}

INSTANTIATE_TEST_SUITE_P (FxSlot, EffectOnMonoBlock,
                          ::testing::Values (FxSlot::Type::delay, FxSlot::Type::reverb, FxSlot::Type::distortion, FxSlot::Type::chorus,
                                             FxSlot::Type::phaser, FxSlot::Type::bitcrusher));
