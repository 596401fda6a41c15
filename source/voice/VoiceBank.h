#pragma once

#include "voice/NoiseGenerator.h"
#include "voice/OscillatorState.h"
#include "voice/StateVariableFilter.h"
#include "voice/VoiceLanes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

class SynthVoice;

// Renders up to eight SynthVoices side by side, one vector lane per voice, sample by sample in
// the order a voice renders itself, so that every voice ends up with the same output and the
// same state as its own renderNextBlock would give it.
//
// Work that cannot change a sample is skipped. A voice at velocity 0 (a free voice) adds
// nothing to the output, so the pan, envelope and output stage run only for the voices that
// sound; its state still runs on. When every voice is free, waveforms are computed only while
// a filter that is on receives them (a filter whose state is exactly 0 and whose input is
// exactly 0 stays as it is), and the modulating noise is jumped ahead, not drawn, wherever its
// values cannot reach a sample.
class VoiceBank
{
public:
    static constexpr int maxVoices = VoiceLanes::count;

    VoiceBank();

    // Renders the range into the buffer and returns true; returns false without touching
    // anything when these voices cannot run side by side (more than eight, not all prepared
    // SynthVoices, or settings that differ between them), for the caller to render them one
    // by one.
    bool render (const juce::OwnedArray<juce::SynthesiserVoice>& voices, juce::AudioBuffer<float>& output,
                 int startSample, int numSamples);

private:
    using Floats = VoiceLanes::Floats;
    using Mask = VoiceLanes::Mask;

    static constexpr int chunkLength = 32;
    static constexpr int numOscillators = 3;

    // Per-engine state of all lanes while a range renders.
    struct EngineLanes
    {
        bool on = false;
        std::array<OscillatorState::Wave, numOscillators> wave {};
        std::array<Floats, numOscillators> phase {}, increment {}, rate {}, nyquist {}, pitchRatio {};
        std::array<Floats, numOscillators> width {}, halfSlopeChange {};
        Floats baseFrequency {};
        std::array<juce::int64, maxVoices> fmNoiseSeed {}, noiseSeed {};
        Floats lowpass {}, previousWhite {}, noiseGain {};
        float noiseColour = 0.5f;
        juce::uint64 undrawnFmNoise = 0; // modulating-noise draws owed by the jump-ahead
    };

    // The values of one engine's level and mix smoothers for one sample.
    struct EngineValues
    {
        Floats gain, sourceMix, engineMix;
        std::array<Floats, numOscillators> level, fmAmount;
    };

    // Which lanes compute each oscillator (a level of exactly 0 only advances the phase, unless
    // oscillator 3 modulates) and where the modulator reaches the phases. Worked out once per
    // chunk while the smoother values hold still, else once per sample.
    struct Hearing
    {
        enum Lanes { none, some, every };

        Mask modulatorHeard;
        std::array<Mask, numOscillators> oscillator;
        Lanes modulator;
        std::array<Lanes, numOscillators> oscillatorLanes;
    };

    struct FilterLanes
    {
        std::array<bool, 2> on {};
        std::array<StateVariableFilter::Type, 2> type {};
        std::array<Floats, 2> g {}, h {}, R2 {}, state1 {}, state2 {};
        std::array<Floats, 2> inputShare {}, directShare {}, volume {};
        Floats routingMix {}, parallelGain {};
    };

    bool collect (const juce::OwnedArray<juce::SynthesiserVoice>& voices);
    bool settingsMatch() const;
    void gather();
    void scatter();

    void renderChunk (float* left, float* right, int numSamples);
    void runVoiceUnits (int numSamples);
    void runUnitsOfVoice (int lane, int numSamples);
    void fillSpareUnitLanes (int numSamples);
    void updateIncrements (int engine, Floats frequency) noexcept;

    template <bool perSampleValues>
    void renderSamples (float* left, float* right, int numSamples, bool sounding);
    void advanceStateOnly (int numSamples);
    void addVoicesInOrder (float* output, const Floats* voiceSamples, int numSamples) const noexcept;

    static Hearing hearingOf (const EngineValues& values) noexcept;
    Floats engineSample (int engine, Floats otherEngineOutput, const EngineValues& values, const Hearing& hearing,
                         bool drawFmNoise) noexcept;
    Floats heardOscillator (EngineLanes& engine, int index, Floats phaseOffset, const Hearing& hearing) noexcept;
    Floats oscillatorSample (EngineLanes& engine, int index, Floats phaseOffset) noexcept;
    Floats noiseSample (EngineLanes& engine) noexcept;
    static Floats drawWhite (std::array<juce::int64, maxVoices>& seeds) noexcept;
    void advancePhases (EngineLanes& engine) noexcept;
    void settleFmNoise (EngineLanes& engine) noexcept;

    bool fmNoiseReachesSamples (int engine) const noexcept;
    bool engineSilent (int engine) const noexcept;
    bool filtersNeedWaveforms() const noexcept;

    std::array<SynthVoice*, maxVoices> lanes {};
    std::array<juce::SynthesiserVoice*, maxVoices> collectedFrom {}; // the voices lanes was filled from
    int numVoices = 0;
    Floats velocity {};
    std::array<int, maxVoices> soundingLanes {}; // the lanes at a velocity other than 0, in order
    int numSounding = 0;

    std::array<EngineLanes, 2> engines;
    FilterLanes filters;
    std::array<Floats, 2> previousEngineOut {};

    // Filled per chunk by the voices' own units, one lane per voice. The smoother values and
    // pan positions hold one entry per sample while any of them moves, else one entry; the
    // envelope lanes of free voices are left as they were (their values scale nothing).
    bool gliding = false;
    bool valuesMove = false;
    std::array<Floats, chunkLength> glideFrequency {};
    std::array<Floats, chunkLength> envelope {};
    std::array<std::array<EngineValues, chunkLength>, 2> engineValues {};
    std::array<std::array<Floats, chunkLength>, 2> rightShare {};

    // What each voice adds to the left and the right channel, per sample of the chunk.
    std::array<std::array<Floats, chunkLength>, 2> voiceOutput {};
};
