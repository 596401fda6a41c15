#pragma once

#include "parameters/ParameterHandle.h"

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
        std::array<Oscillator, 3> osc;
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

    std::array<LfoHandles, 3> lfo;
    ParameterHandle attack, decay, release, sustain, adr;
    std::array<Engine, 2> engine;
    std::array<ModEnvelope, 2> modEnvelope;
    ParameterHandle glideTime, glideMode;
    std::array<ParameterHandle, 2> noiseColour, noiseVolume, engineFilterMix;
    ParameterHandle filterRouting;
    std::array<Filter, 2> filter;
    ParameterHandle voiceMode;
};
