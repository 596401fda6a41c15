// Real-time factor of the processor's block callback: seconds of audio rendered per second of
// CPU time on one thread, at 48 kHz, for two sounds with no, one or eight notes held, at two
// block sizes.
#include "ReferenceSounds.h"

#include "core/AudioPluginAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
    // Used both to prepare the processor and to turn iterations into seconds of audio.
    constexpr double sampleRate = 48000.0;

    enum class Sound { defaultSound, heavy };

    void prepareSound (AudioPluginAudioProcessor& processor, Sound sound)
    {
        if (sound == Sound::heavy)
        {
            ReferenceSounds::applyHeavy (processor);
            ReferenceSounds::addLfoRoutes (processor);
        }
        // A fixed seed makes noise and random LFO waves the same on every run, so timings compare
        // like with like.
        processor.setRandomSeed (7);
    }

    void holdNotes (juce::MidiBuffer& midi, int numNotes)
    {
        // Counts down through the chord: 0 adds no note, 1 adds only 48, 8 adds all eight, each at
        // sample 0 on channel 1 with velocity 0.8.
        for (int note : { 48, 52, 55, 59, 60, 64, 67, 71 })
            if (numNotes-- > 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), 0);
    }

    void processBlockRealTimeFactor (benchmark::State& state, Sound sound, int numNotes)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const int blockSize = static_cast<int> (state.range (0));

        AudioPluginAudioProcessor processor;
        prepareSound (processor, sound);
        // Two outputs and no inputs are set first, because prepareToPlay sizes the effects chain
        // from the output channel count.
        processor.setPlayConfigDetails (0, 2, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        holdNotes (midi, numNotes);

        // Let the notes start and the smoothers settle before timing.
        for (int i = 0; i < (int) (sampleRate / blockSize); ++i)
            processor.processBlock (buffer, midi);

        for (auto _ : state)
        {
            // processBlock clears midi at its end, so the note-ons reach only the first warm-up
            // block and every timed block runs with no MIDI.
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        // With kIsRate the counter is divided by the measured time: 1000 iterations of 512 samples
        // is about 10.67 s of audio, so 0.1 s of measured time reports a factor near 107.
        const double audioSeconds = static_cast<double> (state.iterations()) * blockSize / sampleRate;
        state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    }
}

// Every sound and note count runs at block sizes 512 and 32; the warm-up is then 93 or 1500
// blocks.
BENCHMARK_CAPTURE (processBlockRealTimeFactor, no_notes, Sound::defaultSound, 0)->Arg (512)->Arg (32);
BENCHMARK_CAPTURE (processBlockRealTimeFactor, default_1_note, Sound::defaultSound, 1)->Arg (512)->Arg (32);
BENCHMARK_CAPTURE (processBlockRealTimeFactor, default_8_notes, Sound::defaultSound, 8)->Arg (512)->Arg (32);
BENCHMARK_CAPTURE (processBlockRealTimeFactor, heavy_no_notes_10_routes, Sound::heavy, 0)->Arg (512)->Arg (32);
BENCHMARK_CAPTURE (processBlockRealTimeFactor, heavy_1_note_10_routes, Sound::heavy, 1)->Arg (512)->Arg (32);
BENCHMARK_CAPTURE (processBlockRealTimeFactor, heavy_8_notes_10_routes, Sound::heavy, 8)->Arg (512)->Arg (32);

BENCHMARK_MAIN();
