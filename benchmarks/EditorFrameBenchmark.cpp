// One frame of the editor on the message thread: painting the whole 1300 x 800 window into an
// image, and one round of the timer callbacks of every component in it, with no sound. The route
// strip is either in its normal state with no modulation route, or in assign mode listing the
// three routes of LFO 1.
#include "core/AudioPluginAudioProcessor.h"
#include "editor/AudioPluginAudioProcessorEditor.h"
#include "editor/routing/ModRoutingStripComponent.h"
#include "parameters/ParameterIds.h"
#include "support/HeadlessWindow.h"
#include "support/TimerRound.h"

#include <benchmark/benchmark.h>

namespace
{
    enum class StripState { normal, assignMode };

    // An editor showing in a window (so its timers do their on-screen work) over a processor that
    // plays nothing and has no route, or in assign mode three routes from LFO 1.
    struct ShownEditor
    {
        explicit ShownEditor (StripState stripState)
        {
            auto& matrix = processor.modMatrix;
            for (const auto& route : matrix.getRoutes())
                matrix.removeRoute (route.source, route.dest);

            if (stripState == StripState::assignMode)
            {
                using namespace ParameterIds;
                matrix.addRoute (lfo1, filter (0) + FilterSuffix::cutoff, 0.4f);
                matrix.addRoute (lfo1, filter (1) + FilterSuffix::resonance, 0.3f);
                matrix.addRoute (lfo1, engine (0) + EngineSuffix::volume, -0.2f);
                dynamic_cast<ModRoutingStripComponent&> (*editor.findChildWithID ("modStrip")).selectSource (lfo1);
            }
        }

        juce::ScopedJuceInitialiser_GUI juce;
        AudioPluginAudioProcessor processor;
        AudioPluginAudioProcessorEditor editor { processor };
        HeadlessWindow window { editor };
    };

    void paintWholeEditor (benchmark::State& state, StripState stripState)
    {
        ShownEditor shown (stripState);
        juce::Image image (juce::Image::ARGB, shown.editor.getWidth(), shown.editor.getHeight(), true);

        for (auto _ : state)
        {
            juce::Graphics g (image);
            shown.editor.paintEntireComponent (g, true);
            benchmark::DoNotOptimize (image.getPixelAt (0, 0));
        }
    }

    void runOneTimerRound (benchmark::State& state, StripState stripState)
    {
        ShownEditor shown (stripState);

        for (auto _ : state)
            runTimerRound (shown.editor);
    }
}

BENCHMARK_CAPTURE (paintWholeEditor, strip_normal, StripState::normal)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (paintWholeEditor, strip_assign_mode, StripState::assignMode)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (runOneTimerRound, strip_normal, StripState::normal)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (runOneTimerRound, strip_assign_mode, StripState::assignMode)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
