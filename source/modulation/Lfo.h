#pragma once

#include "parameters/ParameterChoices.h"

#include <juce_core/juce_core.h>

#include <atomic>

// One global low-frequency oscillator: free in hertz or locked to the tempo, six waves with
// symmetry, a one-pole output smoother, a phase offset and a unipolar option. Configured once
// per block, advanced once per sample.
class Lfo
{
public:
    using Sync = ParameterChoices::LfoSync;
    using Wave = ParameterChoices::LfoWave;

    struct Settings
    {
        Sync syncMode = Sync::free;
        Wave wave = Wave::sine;
        float beatsPerCycle = 0.25f;
        float rateHz = 1.0f;
        bool unipolar = false;
        float symmetry = 0.5f;       // clamped to 0.01..0.99 by configure
        float smooth = 0.0f;         // 0..1, turned into the smoother coefficient by configure
        float phaseOffset = 0.0f;
    };

    Lfo();

    void prepare (double newSampleRate);
    void configure (const Settings& settings);

    // Tempo in BPM (0 or below falls back to 120), position in beats at the block start.
    void setTransport (double tempoBpm, double positionInBeats, bool isPlaying);

    float advance();
    // numSamples steps, exactly as that many calls of advance() take them; returns the output
    // after the last (the current output for 0 steps).
    float advance (int numSamples);
    void retrigger() noexcept { phase = 0.0f; }

    float getOutput() const noexcept { return output.load (std::memory_order_relaxed); }
    float getPhase() const noexcept { return phase; }

    // For deterministic tests and renders only; instances otherwise keep a random seed.
    void setRandomSeed (juce::int64 seed) { random.setSeed (seed); }

    // Cycle length in beats of a "_DIVISION" index; the index is clamped to the table.
    static float beatsPerCycleForDivision (int divisionIndex);

    // One-pole coefficient for a "_SMOOTH" value: 1 (no smoothing) up to 0.001, then a corner
    // falling from 200 Hz to 0.2 Hz as the value goes to 1.
    static float smoothingCoefficient (float smooth, double sampleRate);

private:
    void advancePhase();
    float cyclesPerSample() const;
    // Advances the free-running phase by one sample; returns the position in the cycle, offset included.
    float nextPosition (float phaseIncrement);
    float stepWithoutSync (float phaseIncrement);
    // Takes the first multiple-of-four of numSamples steps of a sine wave; returns how many.
    int stepSinesWithoutSync (int numSamples, float phaseIncrement);
    float outputFor (float smoothedValue) const noexcept { return settings.unipolar ? (smoothedValue + 1.0f) * 0.5f : smoothedValue; }
    float waveValue (float x);
    float drawRandomValue() { return 2.0f * random.nextFloat() - 1.0f; }

    double sampleRate = 44100.0;
    float phase = 0.0f;
    float lastPosition = 0.0f;
    float smoothed = 0.0f;
    float smoothingCoeff = 0.0f; // holds the output until the first configure
    std::atomic<float> output { 0.0f }; // read by the editor for display
    double tempo = 120.0;
    double position = 0.0;
    bool playing = false;
    Settings settings;
    juce::Random random;
    float randomCurrent = 0.0f;
    float randomPrevious = 0.0f;
};
