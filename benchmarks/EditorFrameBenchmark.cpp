// One frame of the editor on the message thread: painting the whole 1300 x 800 window into an
// image, and one round of the timer callbacks of every component in it, with no sound. Each runs
// once per upper tab in front (0 "Engine 1", 1 "Engine 2", 2 "FX"), lower tab in front
// (0 "Keyboard", 1 "Envelopes", 2 "LFOs") and route strip state: normal with no modulation route
// (stripAssign 0), or in assign mode listing the three routes of LFO 1 (stripAssign 1).
#include "core/AudioPluginAudioProcessor.h"
#include "editor/AudioPluginAudioProcessorEditor.h"
#include "editor/routing/ModRoutingStripComponent.h"
#include "parameters/ParameterIds.h"
#include "support/HeadlessWindow.h"
#include "support/TimerRound.h"

#include <benchmark/benchmark.h>

namespace
{
    // An editor showing in a window (so its timers do their on-screen work) over a processor that
    // plays nothing and has no route, or in assign mode three routes from LFO 1.
    struct ShownEditor
    {
        explicit ShownEditor (const benchmark::State& state)
        {
            auto& matrix = processor.modMatrix;
            for (const auto& route : matrix.getRoutes())
                matrix.removeRoute (route.source, route.dest);

            bringToFront ("mainTabs", (int) state.range (0));
            bringToFront ("lowerTabs", (int) state.range (1));

            if (state.range (2) != 0)
            {
                using namespace ParameterIds;
                matrix.addRoute (lfo1, filter (0) + FilterSuffix::cutoff, 0.4f);
                matrix.addRoute (lfo1, filter (1) + FilterSuffix::resonance, 0.3f);
                matrix.addRoute (lfo1, engine (0) + EngineSuffix::volume, -0.2f);
                if (auto* strip = dynamic_cast<ModRoutingStripComponent*> (editor.findChildWithID ("modStrip")))
                    strip->selectSource (lfo1);
            }
        }

        // Brings tab index of the editor's tabbed panel with this component ID to the front.
        void bringToFront (const juce::String& tabsId, int index)
        {
            if (auto* tabs = dynamic_cast<juce::TabbedComponent*> (editor.findChildWithID (tabsId)))
                tabs->setCurrentTabIndex (index);
        }

        juce::ScopedJuceInitialiser_GUI juce;
        AudioPluginAudioProcessor processor;
        AudioPluginAudioProcessorEditor editor { processor };
        HeadlessWindow window { editor };
    };

    void paintWholeEditor (benchmark::State& state)
    {
        ShownEditor shown (state);
        juce::Image image (juce::Image::ARGB, shown.editor.getWidth(), shown.editor.getHeight(), true);

        for (auto _ : state)
        {
            juce::Graphics g (image);
            shown.editor.paintEntireComponent (g, true);
            benchmark::DoNotOptimize (image.getPixelAt (0, 0));
        }
    }

    void runOneTimerRound (benchmark::State& state)
    {
        ShownEditor shown (state);

        for (auto _ : state)
            runTimerRound (shown.editor);
    }
}

BENCHMARK (paintWholeEditor)
    ->ArgsProduct ({ { 0, 1, 2 }, { 0, 1, 2 }, { 0, 1 } })
    ->ArgNames ({ "mainTab", "lowerTab", "stripAssign" })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (runOneTimerRound)
    ->ArgsProduct ({ { 0, 1, 2 }, { 0, 1, 2 }, { 0, 1 } })
    ->ArgNames ({ "mainTab", "lowerTab", "stripAssign" })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
