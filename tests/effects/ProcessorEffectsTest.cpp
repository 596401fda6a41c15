/*
 * Runs the effect section end to end through ProcessorHarness. The first test sets slot S1 to
 * distortion, fully wet with DIST_OUT at 0, and expects a silent block. Switching FX_ON off must
 * then bring the voices back. The second test runs all six slots at once, changes every slot's
 * type every block while notes and two matrix routes are active, and counts heap allocations
 * inside processBlock. It expects zero allocations and finite samples for both one and two
 * channels.
 */
#include "TestSignals.h"

#include "effects/FxSlot.h"
#include "support/AllocationCounter.h"
#include "support/CaseName.h"
#include "support/FiniteSamples.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

TEST (ProcessorEffectSection, RunsOnTheRenderedVoicesAndObeysTheMasterSwitch)
{
    ProcessorHarness harness (48000.0, 512);
    harness.setParameter ("S1_TYPE", (float) FxSlot::Type::distortion);
    harness.setParameter ("S1_MIX", 1.0f);
    harness.setParameter ("S1_DIST_OUT", 0.0f);
    harness.setParameter ("AUX_SEND", 0.0f);

    harness.noteOn (60);
    // The first block after note-on is rendered without a check. Only the next block is measured.
    harness.renderBlock();
    EXPECT_EQ (harness.renderBlock().getMagnitude (0, 512), 0.0f);

    harness.setParameter ("FX_ON", 0.0f);
    EXPECT_GT (harness.renderBlock().getMagnitude (0, 512), 0.01f);
}

class ProcessorEffectsRealTime : public ::testing::TestWithParam<int> {};

TEST_P (ProcessorEffectsRealTime, SwitchingEveryEffectTypeEveryBlockAllocatesNothing)
{
    ProcessorHarness harness (48000.0, 512, GetParam());
    const juce::String prefixes[] = { "S1_", "S2_", "S3_", "A1_", "A2_", "A3_" };
    for (const auto& prefix : prefixes)
    {
        harness.setParameter (prefix + "TYPE", (float) FxSlot::Type::delay);
        harness.setParameter (prefix + "DEL_TIME_L", 0.05f);
    }
    harness.setParameter ("AUX_SEND", 0.6f);
    harness.processor.modMatrix.addRoute (0, "S1_DEL_FB", 0.3f);
    harness.processor.modMatrix.addRoute (0, "A2_REV_SIZE", 0.3f);

    for (int note = 60; note < 64; ++note)
        harness.noteOn (note, 0.8f, note - 60);
    // Rendered before any counting starts, so allocations made by the first block are not counted.
    harness.renderBlock();

    std::size_t allocations = 0;
    for (int block = 0; block < 36; ++block)
    {
        for (int s = 0; s < 6; ++s)
            harness.setParameter (prefixes[s] + "TYPE", (float) ((block + s) % FxSlot::numTypes));
        // Releases every note at block 20, so the later blocks also cover the note-off path.
        if (block == 20)
            for (int note = 60; note < 64; ++note)
                harness.noteOff (note, 10);

        {
            // The counter only surrounds processBlock, so allocations from setParameter calls are
            // not included.
            AllocationCounter counter;
            harness.processor.processBlock (harness.buffer, harness.midi);
            allocations += counter.count();
        }
        ASSERT_TRUE (allSamplesFinite (harness.buffer)) << "block " << block;
    }

    EXPECT_EQ (allocations, 0u);
}

INSTANTIATE_TEST_SUITE_P (ProcessorEffectSection, ProcessorEffectsRealTime, ::testing::Values (1, 2),
                          ChannelCountName());
