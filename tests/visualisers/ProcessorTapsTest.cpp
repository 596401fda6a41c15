#include "parameters/ParameterChoices.h"
#include "support/CaseName.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// The displays show the synthesiser's dry output: the taps receive the mono mix of the voices
// before the effect chain runs, (left + right) / 2 in stereo and the only channel in mono.
// Here the first effect slot silences the output completely, so anything the taps see can only
// have come from before it.

namespace
{
    constexpr int blockSize = 480;
    constexpr int numBlocks = 5; // more than one analysis block of 2048 samples and the sample after it

    // Filter 1 panned left of centre, so that the two sides differ.
    void playUnevenlyPannedNote (ProcessorHarness& harness)
    {
        harness.setParameter ("F1_PAN", -0.6f);
        harness.setParameter ("E1_O1_WAVE", (float) ParameterChoices::indexOf (ParameterChoices::OscillatorWave::saw));
        harness.noteOn (57);
    }

    void silenceTheEffectOutput (ProcessorHarness& harness)
    {
        harness.setParameter ("S1_TYPE", (float) ParameterChoices::indexOf (ParameterChoices::EffectType::distortion));
        harness.setParameter ("S1_MIX", 1.0f);
        harness.setParameter ("S1_DIST_OUT", 0.0f);
    }
}

class ProcessorTaps : public ::testing::TestWithParam<int> {};

TEST_P (ProcessorTaps, ReceiveTheDryMonoMixBeforeTheEffects)
{
    const int numChannels = GetParam();

    // The same note with the effect section off: its output is the dry signal.
    ProcessorHarness dry (48000.0, blockSize, numChannels);
    dry.processor.parameters.getParameter ("FX_ON")->setValueNotifyingHost (0.0f);
    playUnevenlyPannedNote (dry);
    std::vector<float> dryMono;
    for (int block = 0; block < numBlocks; ++block)
    {
        const auto& out = dry.renderBlock();
        for (int i = 0; i < blockSize; ++i)
            dryMono.push_back (numChannels > 1 ? (out.getSample (0, i) + out.getSample (1, i)) * 0.5f : out.getSample (0, i));
    }

    ProcessorHarness harness (48000.0, blockSize, numChannels);
    silenceTheEffectOutput (harness);
    playUnevenlyPannedNote (harness);
    for (int block = 0; block < numBlocks; ++block)
        ASSERT_EQ (harness.renderBlock().getMagnitude (0, blockSize), 0.0f) << "the effect should silence block " << block;

    const auto& taps = harness.processor.taps;
    ASSERT_TRUE (taps.nextFftBlockReady.load());
    ASSERT_GT (*std::max_element (dryMono.begin(), dryMono.end()), 0.05f);
    for (int i = 0; i < DisplayTaps::fftSize; ++i)
        ASSERT_EQ (taps.fftData[(size_t) i], dryMono[(size_t) i]) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Processor, ProcessorTaps, ::testing::Values (1, 2), ChannelCountName());
