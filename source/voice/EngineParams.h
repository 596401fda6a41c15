#pragma once

#include "parameters/ParameterChoices.h"

#include <array>

// Per-block snapshot of one oscillator's settings, handed from the processor to every voice.
struct OscParams
{
    ParameterChoices::OscillatorWave wave = ParameterChoices::OscillatorWave::sine;
    float width = 0.5f;
    float level = -70.0f;   // decibels
    float tune = 0.0f;      // semitones, coarse plus fine
    float fmAmount = 0.0f;  // 0..1
};

// Per-block snapshot of one engine's settings.
struct EngineParams
{
    bool on = true;
    float volume = 0.0f;      // decibels
    float transpose = 0.0f;   // semitones, coarse plus fine
    float fmSourceMix = 0.0f; // 0 noise .. 1 oscillator 3
    float fmEngineMix = 0.0f; // 0 local modulator .. 1 the other engine
    std::array<OscParams, 3> osc {};
};

inline bool operator== (const OscParams& a, const OscParams& b) noexcept
{
    return a.wave == b.wave && a.width == b.width && a.level == b.level && a.tune == b.tune && a.fmAmount == b.fmAmount;
}

inline bool operator== (const EngineParams& a, const EngineParams& b) noexcept
{
    return a.on == b.on && a.volume == b.volume && a.transpose == b.transpose && a.fmSourceMix == b.fmSourceMix
           && a.fmEngineMix == b.fmEngineMix && a.osc == b.osc;
}

inline bool operator!= (const OscParams& a, const OscParams& b) noexcept { return ! (a == b); }
inline bool operator!= (const EngineParams& a, const EngineParams& b) noexcept { return ! (a == b); }
