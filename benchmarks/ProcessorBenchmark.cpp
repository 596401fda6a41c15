// Real-time factor of the processor's block callback: seconds of audio rendered per second of
// CPU time on one thread, at 48 kHz, for three sounds and two block sizes.
#include "ReferenceSounds.h"

#include "core/AudioPluginAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
    constexpr double sampleRate = 48000.0;

    enum class Sound { silence, defaultHeld, heavyHeld };

    void prepareSound (AudioPluginAudioProcessor& processor, Sound sound)
    {
        if (sound == Sound::heavyHeld)
        {
            ReferenceSounds::applyHeavy (processor);
            ReferenceSounds::addLfoRoutes (processor);
        }
        processor.setRandomSeed (7);
    }

    void holdEightNotes (juce::MidiBuffer& midi)
    {
        for (int note : { 48, 52, 55, 59, 60, 64, 67, 71 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    }

    void processBlockRealTimeFactor (benchmark::State& state, Sound sound)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const int blockSize = static_cast<int> (state.range (0));

        AudioPluginAudioProcessor processor;
        prepareSound (processor, sound);
        processor.setPlayConfigDetails (0, 2, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        if (sound != Sound::silence)
            holdEightNotes (midi);

        // Let the notes start and the smoothers settle before timing.
        for (int i = 0; i < (int) (sampleRate / blockSize); ++i)
            processor.processBlock (buffer, midi);

        for (auto _ : state)
        {
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        const double audioSeconds = static_cast<double> (state.iterations()) * blockSize / sampleRate;
        state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    }
}

BENCHMARK_CAPTURE (processBlockRealTimeFactor, no_notes, Sound::silence)->Arg (512)->Arg (32);
BENCHMARK_CAPTURE (processBlockRealTimeFactor, default_8_notes, Sound::defaultHeld)->Arg (512)->Arg (32);
BENCHMARK_CAPTURE (processBlockRealTimeFactor, heavy_8_notes_10_routes, Sound::heavyHeld)->Arg (512)->Arg (32);

BENCHMARK_MAIN();
