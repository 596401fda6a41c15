/*
 * Groups handles by section: nested structs for oscillators, engines, LFOs, mod envelopes and
 * filters, and arrays sized by the ParameterIds counts. The constructor fills every field, and the
 * order of the nested structs' fields is the order their brace initialisers use.
 */
#pragma once

#include "parameters/ParameterHandle.h"
#include "parameters/ParameterIds.h"

#include <array>

// Every parameter the processor reads per block, looked up once at construction.
struct VoiceParameterHandles
{
    struct Oscillator
    {
        ParameterHandle wave, width, level, coarse, fine, fmAmount;
    };

    struct Engine
    {
        ParameterHandle on, volume, coarse, fine, fmSourceMix, fmEngineMix;
        // Each engine holds its own oscillators, so the ids are built from both the engine index
        // and the oscillator index.
        std::array<Oscillator, ParameterIds::numOscillatorsPerEngine> osc;
    };

    struct LfoHandles
    {
        ParameterHandle sync, rateHz, division, wave, symmetry, smooth, phase, unipolar, retrigger;
    };

    struct ModEnvelope
    {
        ParameterHandle attack, decay, sustain, release;
    };

    struct Filter
    {
        ParameterHandle type, cutoff, resonance, volume, pan, on;
    };

    explicit VoiceParameterHandles (juce::AudioProcessorValueTreeState& tree);

    std::array<LfoHandles, ParameterIds::numLfos> lfo;
    ParameterHandle attack, decay, release, sustain, adr;
    std::array<Engine, ParameterIds::numEngines> engine;
    std::array<ModEnvelope, ParameterIds::numModEnvelopes> modEnvelope;
    ParameterHandle glideTime, glideMode;
    // Three arrays, each indexed by engine number.
    std::array<ParameterHandle, ParameterIds::numEngines> noiseColour, noiseVolume, engineFilterMix;
    ParameterHandle filterRouting;
    std::array<Filter, ParameterIds::numFilters> filter;
    ParameterHandle voiceMode;
};
