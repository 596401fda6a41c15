#include "state/DocumentMutator.h"
#include "state/SoundSnapshot.h"
#include "state/StateBlock.h"
#include "support/FiniteSamples.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
    juce::MemoryBlock utf8Of (const juce::String& text)
    {
        const auto utf8 = text.toUTF8();
        return { utf8.getAddress(), utf8.sizeInBytes() - 1 };
    }

    bool sameRoutes (const std::vector<ModRoute>& a, const std::vector<ModRoute>& b)
    {
        return std::equal (a.begin(), a.end(), b.begin(), b.end(), SoundSnapshot::sameRoute);
    }
}

// Thousands of damaged documents go into one processor; after each, nothing unsafe may have
// reached a parameter or a route, a refused document must have changed nothing, and the
// processor must keep rendering finite audio.
class DamagedDocuments : public ::testing::Test
{
protected:
    DamagedDocuments()
    {
        auto& source = sourceHarness.processor;
        for (const auto& [id, value] : { std::pair { "F1_CUTOFF", 900.0f }, { "GLIDE_TIME", 120.0f },
                                         { "LFO1_RATE_HZ", 4.0f }, { "E1_O2_WAVE", 3.0f } })
            sourceHarness.setParameter (id, value);
        source.modMatrix.addRoute (lfo2, "F2_CUTOFF", -0.6f);
        source.modMatrix.addRoute (modEnvelope1, "E1_VOL", 0.9f);
        source.modMatrix.addRoute (amplitudeEnvelopePeak, "GLIDE_TIME", -1.0f);

        validText = utf8Of (StateBlock::textOf (source));
        validBlock = StateBlock::stateOf (source);
    }

    // Runs one damaged document through `load` and checks everything that must hold afterwards.
    // `accepted` tells whether the document replaced the parameter tree.
    template <typename Load>
    void expectSafeAfter (int iteration, Load&& load, bool& accepted)
    {
        auto& processor = harness.processor;
        const auto liveTree = processor.parameters.state;
        const auto routes = processor.modMatrix.getRoutes();

        load();

        accepted = processor.parameters.state != liveTree;
        acceptedCount += accepted ? 1 : 0;
        ASSERT_EQ (SoundSnapshot::unsafeValuesIn (processor), "") << "document " << iteration;
        if (! accepted)
        {
            ASSERT_TRUE (sameRoutes (processor.modMatrix.getRoutes(), routes)) << "document " << iteration;
        }

        if (iteration % 50 == 0)
            expectFiniteAudio (iteration);
    }

    // Starts a fresh note each time, so that the voices play with whatever sound got through.
    void expectFiniteAudio (int iteration)
    {
        harness.noteOn (48 + iteration % 24);
        const auto& block = harness.renderBlock();
        ASSERT_TRUE (allSamplesFinite (block)) << "after document " << iteration;
        heardSound = heardSound || block.getMagnitude (0, block.getNumSamples()) > 0.0f;
    }

    ProcessorHarness sourceHarness, harness { 48000.0, 64 };
    juce::MemoryBlock validText, validBlock;
    int acceptedCount = 0;
    bool heardSound = false;
};

TEST_F (DamagedDocuments, StateBlocksNeverLetUnsafeValuesIn)
{
    constexpr int numDocuments = 2000;
    DocumentMutator mutator (0x5eed);

    for (int i = 0; i < numDocuments; ++i)
    {
        // Mostly damaged text in an intact wrapper, sometimes damage that reaches the header too.
        const auto block = i % 5 == 0 ? mutator.mutate (validBlock) : StateBlock::wrap (mutator.mutate (validText));
        bool accepted = false;
        expectSafeAfter (i, [&] { StateBlock::restore (harness.processor, block); }, accepted);
        if (HasFatalFailure())
            return;
    }

    // Most damage is survivable XML; the sanitising path must have been exercised, not only refusals.
    EXPECT_GT (acceptedCount, numDocuments / 5);
    expectFiniteAudio (numDocuments);
    EXPECT_TRUE (heardSound);
}

TEST_F (DamagedDocuments, PresetFilesNeverLetUnsafeValuesIn)
{
    constexpr int numDocuments = 600;
    DocumentMutator mutator (0xf11e);
    auto& presets = harness.processor.getPresetManager();
    ASSERT_TRUE (sourceHarness.processor.getPresetManager().savePreset ("Source", {}));
    juce::MemoryBlock validPreset;
    ASSERT_TRUE (PresetManager::getPresetFolder().getChildFile ("Source.preset").loadFileAsData (validPreset));

    for (int i = 0; i < numDocuments; ++i)
    {
        const auto name = "Damaged" + juce::String (i);
        const auto file = PresetManager::getPresetFolder().getChildFile (name + ".preset");
        const auto damaged = mutator.mutate (validPreset);
        ASSERT_TRUE (file.create() && (damaged.isEmpty() || file.appendData (damaged.getData(), damaged.getSize())));
        const auto nameBefore = presets.getCurrentPresetName();

        bool loaded = false, accepted = false;
        expectSafeAfter (i, [&] { loaded = presets.loadPreset (file); }, accepted);
        file.deleteFile();
        if (HasFatalFailure())
            return;

        EXPECT_EQ (loaded, accepted) << "document " << i;
        EXPECT_EQ (presets.getCurrentPresetName(), loaded ? name : nameBefore) << "document " << i;
    }

    EXPECT_GT (acceptedCount, numDocuments / 5);
    expectFiniteAudio (numDocuments);
    EXPECT_TRUE (heardSound);
}
