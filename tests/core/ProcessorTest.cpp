/*
 * Checks the processor's fixed answers to the host, the buses it builds and accepts, how it
 * handles MIDI and host data in each block, and that steady-state block processing allocates no
 * memory. Most tests build a processor through the harness, queue MIDI, render blocks and inspect
 * the buffer, the MIDI buffer or the allocation count.
 */
#include "support/AllocationCounter.h"
#include "support/CaseName.h"
#include "support/FiniteSamples.h"
#include "support/ProcessorHarness.h"

#include "voice/SynthVoice.h"

#include <gtest/gtest.h>

TEST (ProcessorFixedBehaviour, OverridesAnswerAsDeclared)
{
    AudioPluginAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Velthari");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    // An out-of-range program change is ignored; the processor stays on its only program.
    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_TRUE (processor.getProgramName (0).isEmpty());
    // Renaming is ignored as well: the name stays empty.
    processor.changeProgramName (0, "Renamed");
    EXPECT_TRUE (processor.getProgramName (0).isEmpty());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
}

TEST (ProcessorFixedBehaviour, FactoryBuildsAStereoOutputOnlyProcessor)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    ASSERT_NE (dynamic_cast<AudioPluginAudioProcessor*> (processor.get()), nullptr);

    EXPECT_EQ (processor->getBusCount (true), 0);
    ASSERT_EQ (processor->getBusCount (false), 1);
    EXPECT_EQ (processor->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (processor->getBus (false, 0)->isEnabled());
}

TEST (ProcessorFixedBehaviour, FreshInstanceHasEightVoicesOneSoundAndTheDefaultRoute)
{
    AudioPluginAudioProcessor processor;

    EXPECT_EQ (processor.getSynth().getNumVoices(), 8);
    EXPECT_EQ (processor.getSynth().getNumSounds(), 1);
    for (int i = 0; i < processor.getSynth().getNumVoices(); ++i)
        EXPECT_NE (dynamic_cast<SynthVoice*> (processor.getSynth().getVoice (i)), nullptr);

    const auto routes = processor.modMatrix.getRoutes();
    ASSERT_EQ (routes.size(), 1u);
    EXPECT_EQ (routes[0].source, 0);
    EXPECT_EQ (routes[0].dest, "F1_CUTOFF");
    EXPECT_FLOAT_EQ (routes[0].depth, 0.4f);
    // Counts every parameter in the tree, so adding or removing one must update this number.
    EXPECT_EQ (processor.getParameters().size(), 298);
}

TEST (ProcessorFixedBehaviour, PresetFolderIsCreatedAtConstruction)
{
    const auto folder = PresetManager::getPresetFolder();
    // The folder is deleted first, so its existence afterwards can only come from the constructor.
    folder.deleteRecursively();
    ASSERT_FALSE (folder.exists());

    AudioPluginAudioProcessor processor;

    EXPECT_TRUE (folder.isDirectory());
    EXPECT_TRUE (folder.getFullPathName().endsWith ("Velthari/Presets"));
}

struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet output;
    bool accepted;
};

// Gives gtest the case name to print instead of the struct's bytes.
void PrintTo (const LayoutCase& layout, std::ostream* stream) { *stream << layout.name; }

class ProcessorBusLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P (ProcessorBusLayouts, OnlyMonoAndStereoOutputsAreAccepted)
{
    AudioPluginAudioProcessor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (GetParam().output);

    // Only the output bus is set; the layout has no input bus, matching the factory's zero input
    // buses.
    EXPECT_EQ (processor.checkBusesLayoutSupported (layout), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P (Layouts, ProcessorBusLayouts,
                          ::testing::Values (LayoutCase { "mono", juce::AudioChannelSet::mono(), true },
                                             LayoutCase { "stereo", juce::AudioChannelSet::stereo(), true },
                                             LayoutCase { "disabled", juce::AudioChannelSet::disabled(), false },
                                             LayoutCase { "lcr", juce::AudioChannelSet::createLCR(), false },
                                             LayoutCase { "quad", juce::AudioChannelSet::quadraphonic(), false },
                                             LayoutCase { "surround51", juce::AudioChannelSet::create5point1(), false }),
                          CaseName());

class ProcessorBlocks : public ::testing::TestWithParam<int> {};

TEST_P (ProcessorBlocks, MidiBufferIsEmptyAfterEveryBlockAndOutputStaysFinite)
{
    // The parameter, 1 or 2, goes to the harness as its third argument.
    ProcessorHarness harness (48000.0, 256, GetParam());

    for (int block = 0; block < 40; ++block)
    {
        // Notes 60 to 64 start at block 0, 8, 16, 24 and 32 and each stops four blocks later.
        if (block % 8 == 0)
            harness.noteOn (60 + block / 8, 0.8f, 17);
        if (block % 8 == 4)
            harness.noteOff (60 + block / 8, 3);
        // A controller event arrives every block, so the check below also covers messages other
        // than notes.
        harness.midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 5);

        harness.renderBlock();

        EXPECT_TRUE (harness.midi.isEmpty()) << "block " << block;
        EXPECT_TRUE (allSamplesFinite (harness.buffer)) << "block " << block;
    }
}

TEST_P (ProcessorBlocks, ZeroLengthBlocksAreHarmless)
{
    ProcessorHarness harness (44100.0, 128, GetParam());
    harness.noteOn (64);

    // A zero-length block must still consume the queued note-on without moving the mod envelope.
    harness.renderBlock (0);

    EXPECT_TRUE (harness.midi.isEmpty());
    EXPECT_FLOAT_EQ (harness.processor.getModEnv1Display(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Channels, ProcessorBlocks, ::testing::Values (1, 2),
                          ChannelCountName());

TEST (ProcessorBlocks, ClearsWhateverTheHostLeftInTheBuffer)
{
    ProcessorHarness harness (48000.0, 64);
    harness.buffer.clear();
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            harness.buffer.setSample (c, i, 0.5f);

    // Render with no note: the buffer the host passed in must not leak through.
    harness.processor.processBlock (harness.buffer, harness.midi);

    // getMagnitude spans both channels, so either one keeping the host's 0.5 fails the test.
    EXPECT_EQ (harness.buffer.getMagnitude (0, 64), 0.0f);
}

TEST (ProcessorRealTime, ProcessBlockAllocatesNothingAfterTheFirstBlock)
{
    ProcessorHarness harness (48000.0, 512);

    // Warm up: first notes, first blocks.
    for (int note = 60; note < 68; ++note)
        harness.noteOn (note, 0.9f, note - 60);
    harness.renderBlock();
    harness.renderBlock();

    // Counts allocations from here until it goes out of scope at the end of the test.
    AllocationCounter counter;
    for (int block = 0; block < 50; ++block)
    {
        // Releasing all eight voices and then restarting eight new notes exercises voice release
        // and reuse while counting.
        if (block == 10)
            for (int note = 60; note < 68; ++note)
                harness.noteOff (note, 100);
        if (block == 30)
            for (int note = 70; note < 78; ++note)
                harness.noteOn (note, 0.7f, 3 * (note - 70));
        harness.processor.processBlock (harness.buffer, harness.midi);
    }

    EXPECT_EQ (counter.count(), 0u);
}

TEST (ProcessorRealTime, AllocationCounterSeesBothKindsOfAllocation)
{
    // The real-time tests are only as good as the counter: it must see JUCE's C allocations
    // (HeapBlock behind AudioBuffer) as well as operator new.
    {
        AllocationCounter counter;
        juce::AudioBuffer<float> buffer (2, 64);
        EXPECT_GE (counter.count(), 1u);
    }
    {
        AllocationCounter counter;
        auto vector = std::make_unique<std::vector<int>> (16);
        // make_unique allocates the vector object and then its 16-int storage, at least two
        // operator new calls.
        EXPECT_GE (counter.count(), 2u);
    }
}
