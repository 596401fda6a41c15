// One frame of the route strip at the editor's size: every tile takes its timer tick, then the
// whole strip is painted by the software renderer, as the editor's 33 ms frame would. Measured
// in the normal state (five traces) and in assign mode (name buttons and three route pills).
#include "core/AudioPluginAudioProcessor.h"
#include "editor/routing/ModRoutingStripComponent.h"
#include "parameters/ParameterIds.h"

#include <benchmark/benchmark.h>

namespace
{
    void routeStripFrame (benchmark::State& state, bool assignMode)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        AudioPluginAudioProcessor processor;
        using namespace ParameterIds;
        processor.modMatrix.addRoute (lfo1, filter (1) + FilterSuffix::resonance, 0.3f);
        processor.modMatrix.addRoute (lfo1, engine (0) + EngineSuffix::volume, -0.2f);

        ModRoutingStripComponent strip (processor.modMatrix, processor);
        strip.setSize (1290, 90);
        if (assignMode)
            strip.selectSource (lfo1);

        juce::Image image (juce::Image::ARGB, strip.getWidth(), strip.getHeight(), true);
        for (auto _ : state)
        {
            for (int k = 0; k < ModRoutingStripComponent::numTiles; ++k)
                strip.getTile (k).timerCallback();

            juce::Graphics g (image);
            strip.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (0, 0));
        }
    }
}

BENCHMARK_CAPTURE (routeStripFrame, normal, false)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (routeStripFrame, assign_mode, true)->Unit (benchmark::kMicrosecond);
