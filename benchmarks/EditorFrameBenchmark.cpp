// One frame of the editor on the message thread: painting the whole 1300 x 800 window into an
// image, and one round of the timer callbacks of every component in it, with no modulation
// route and no sound. Each runs once per upper tab in front (0 "Engine 1", 1 "Engine 2", 2 "FX").
#include "core/AudioPluginAudioProcessor.h"
#include "editor/AudioPluginAudioProcessorEditor.h"
#include "support/HeadlessWindow.h"
#include "support/TimerRound.h"

#include <benchmark/benchmark.h>

namespace
{
    // An editor showing in a window (so its timers do their on-screen work) over a processor that
    // plays nothing and has no route.
    struct ShownEditor
    {
        ShownEditor()
        {
            for (const auto& route : processor.modMatrix.getRoutes())
                processor.modMatrix.removeRoute (route.source, route.dest);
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
        ShownEditor shown;
        shown.bringToFront ("mainTabs", (int) state.range (0));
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
        ShownEditor shown;
        shown.bringToFront ("mainTabs", (int) state.range (0));

        for (auto _ : state)
            runTimerRound (shown.editor);
    }
}

BENCHMARK (paintWholeEditor)->DenseRange (0, 2)->ArgName ("mainTab")->Unit (benchmark::kMillisecond);
BENCHMARK (runOneTimerRound)->DenseRange (0, 2)->ArgName ("mainTab")->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
