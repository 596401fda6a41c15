#include "support/FiniteSamples.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

// The message thread edits, replaces and copies the route list while the audio thread reads it.
// These tests run the two sides on two threads at full speed; built with ThreadSanitizer they
// also prove that every shared access is synchronised.

namespace
{
    // Lets two threads start their loops together, so the loops really overlap.
    class StartLine
    {
    public:
        void arriveAndWait()
        {
            arrived.fetch_add (1);
            while (arrived.load() < 2)
                std::this_thread::yield();
        }

    private:
        std::atomic<int> arrived { 0 };
    };

    juce::ValueTree routesTree (std::initializer_list<ModRoute> routes)
    {
        juce::ValueTree tree ("ModRoutes");
        for (const auto& route : routes)
        {
            juce::ValueTree child ("Route");
            child.setProperty ("source", route.source, nullptr);
            child.setProperty ("dest", route.dest, nullptr);
            child.setProperty ("depth", static_cast<double> (route.depth), nullptr);
            tree.appendChild (child, nullptr);
        }
        return tree;
    }

    constexpr int editorCycles = 3000;
}

// Every edit below leaves the routes to "DEST" summing to exactly 0 or exactly 0.5, but several
// of them pass through other sums if they were not atomic (a list loaded route by route, a
// destination cleared one route at a time). The reader must only ever see 0 or 0.5.
TEST (RouteEditingConcurrency, ReaderOnlySeesCompleteEdits)
{
    ModMatrix matrix;
    matrix.setSourceValue (3, 1.0f);
    matrix.setSourceValue (4, 1.0f);
    const juce::NormalisableRange<float> range (0.0f, 1.0f);

    const auto twoRoutes = routesTree ({ { 3, "DEST", 0.125f }, { 0, "OTHER", 0.3f }, { 4, "DEST", 0.375f } });
    StartLine startLine;
    std::atomic<bool> editing { true };
    std::atomic<int> torn { 0 }, reads { 0 };

    std::thread reader ([&]
    {
        startLine.arriveAndWait();
        while (editing.load())
        {
            const float value = matrix.getModulatedValue ("DEST", 0.0f, range);
            if (value != 0.0f && value != 0.5f)
                torn.fetch_add (1);
            reads.fetch_add (1);
        }
    });

    startLine.arriveAndWait();
    for (int cycle = 0; cycle < editorCycles; ++cycle)
    {
        matrix.fromValueTree (twoRoutes);              // 0 -> 0.5 in one step
        matrix.setDepth (3, "DEST", 0.125f);           // unchanged sum
        matrix.getRoutesForDestination ("DEST");
        matrix.getRoutesForSource (4);
        matrix.toValueTree();
        matrix.removeRoutesForDestination ("DEST");    // 0.5 -> 0 in one step
        matrix.addRoute (1, "OTHER", 0.2f);
        matrix.addRoute (3, "DEST", 0.5f);             // 0 -> 0.5
        matrix.removeRoute (3, "DEST");                // 0.5 -> 0
        matrix.removeRoute (1, "OTHER");
    }
    editing.store (false);
    reader.join();

    EXPECT_EQ (torn.load(), 0);
    EXPECT_GT (reads.load(), 0);
    EXPECT_EQ (matrix.getRoutes().size(), 1u); // the "OTHER" route of the last loaded tree
}

// The real pair: processBlock on one thread (with notes, so the voice gate and all modulated
// reads run) while the editor's side edits routes to live destinations and polls the values it
// draws.
TEST (RouteEditingConcurrency, ProcessBlockRunsWhileRoutesAreEdited)
{
    ProcessorHarness h (48000.0, 256);
    h.setParameter ("LFO1_RATE_HZ", 7.0f);
    h.setParameter ("LFO2_WAVE", 4.0f); // S&H
    h.setParameter ("LFO2_RATE_HZ", 20.0f);

    auto& matrix = h.processor.modMatrix;
    const auto loaded = routesTree ({ { 0, "F1_CUTOFF", 0.4f }, { 1, "LFO3_RATE_HZ", 0.8f }, { 5, "E1_VOL", -0.3f },
                                      { 3, "F2_RES", 0.5f }, { 4, "GLIDE_TIME", 1.0f } });

    StartLine startLine;
    std::atomic<bool> editing { true };
    std::atomic<int> blocks { 0 }, nonFinite { 0 };

    std::thread audio ([&]
    {
        startLine.arriveAndWait();
        int block = 0;
        while (editing.load() || block < 8)
        {
            if (block % 16 == 0)
                h.noteOn (60 + (block / 16) % 12);
            if (block % 16 == 12)
                h.noteOff (60 + (block / 16) % 12);

            if (! allSamplesFinite (h.renderBlock()))
                nonFinite.fetch_add (1);

            for (int source = 0; source < numModSources; ++source)
                if (! std::isfinite (matrix.getSourceValue (source)))
                    nonFinite.fetch_add (1);
            ++block;
        }
        blocks.store (block);
    });

    startLine.arriveAndWait();
    float drawn = 0.0f;
    for (int cycle = 0; cycle < editorCycles; ++cycle)
    {
        matrix.addRoute (2, "F1_CUTOFF", -0.6f);
        matrix.addRoute (1, "LFO1_PHASE", 0.25f);
        matrix.addRoute (0, "LFO2_SMOOTH", 0.5f);
        matrix.setDepth (2, "F1_CUTOFF", 0.6f);
        matrix.addRoute (4, "ENV_A", 0.1f);
        matrix.getRoutesForSource (1);
        matrix.removeRoute (1, "LFO1_PHASE");
        matrix.fromValueTree (loaded);
        matrix.toValueTree();
        matrix.removeRoutesForDestination ("F1_CUTOFF");
        matrix.getRoutesForDestination ("LFO3_RATE_HZ");

        // What the modulator tiles, knobs and LFO panels read for drawing.
        drawn += matrix.getSourceValue (cycle % numModSources) + h.processor.getLfo (cycle % 3).getOutput()
                 + h.processor.getModEnv1Display() + h.processor.getModEnv2Display();
    }
    editing.store (false);
    audio.join();

    EXPECT_GE (blocks.load(), 8);
    EXPECT_EQ (nonFinite.load(), 0);
    EXPECT_TRUE (std::isfinite (drawn));

    // The last cycle leaves the loaded list minus its cutoff route, plus nothing else.
    const auto routes = matrix.getRoutes();
    ASSERT_EQ (routes.size(), 4u);
    EXPECT_EQ (routes[0].dest, "LFO3_RATE_HZ");
    EXPECT_EQ (routes[3].dest, "GLIDE_TIME");
}
