/*
 * Renders audio on its own thread while the main thread opens and closes fifty editors. Each
 * editor is shown in a headless window and run through timer rounds while a note starts and stops.
 * After each close, the processor must report no active editor. At the end every rendered sample
 * must be finite, and the held note must have made sound.
 */
#include "support/FiniteSamples.h"
#include "support/HeadlessWindow.h"
#include "support/ProcessorHarness.h"
#include "support/TimerRound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST (EditorLifetime, FiftyEditorsOpenAndCloseWhileTheAudioThreadPlays)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    processor.keyboardState.noteOn (1, 48, 1.0f);

    std::atomic<bool> stop { false };
    std::atomic<bool> finite { true };
    std::atomic<int> blocks { 0 };
    // Only the audio thread writes peak; the main thread reads it after join.
    float peak = 0.0f;
    std::thread audio ([&]
    {
        while (! stop.load())
        {
            const auto& block = harness.renderBlock();
            if (! allSamplesFinite (block))
                finite = false;
            peak = juce::jmax (peak, block.getMagnitude (0, block.getNumSamples()));
            ++blocks;
        }
    });

    // Waits for the first block so that every editor opens while audio is already running.
    while (blocks.load() == 0)
        std::this_thread::yield();

    for (int i = 0; i < 50; ++i)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        {
            HeadlessWindow window (*editor);
            runTimerRound (*editor);
            // The note cycles through one octave above 60; for example, i = 13 plays 61.
            processor.keyboardState.noteOn (1, 60 + i % 12, 0.8f);
            runTimerRound (*editor);
            processor.keyboardState.noteOff (1, 60 + i % 12, 0.0f);
        }
        editor.reset();
        EXPECT_EQ (processor.getActiveEditor(), nullptr);
    }

    const int blocksDuringEditors = blocks.load();
    // Two more blocks after the last editor show that rendering still goes on once all editors
    // have closed.
    while (blocks.load() < blocksDuringEditors + 2)
        std::this_thread::yield();
    stop = true;
    audio.join();

    EXPECT_TRUE (finite.load());
    EXPECT_GT (peak, 0.0f); // the held note sounded
}
