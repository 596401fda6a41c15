#pragma once

#include "parameters/ParameterChoices.h"

#include <array>

// Per-block settings of a voice's two filters and the routing between them.
struct FilterSettings
{
    std::array<float, 2> engineFilterMix { 0.5f, 0.5f }; // per engine: 0 all to filter 1, 1 all to filter 2
    float routingMix = 0.0f;                             // 0 parallel .. 1 serial
    std::array<float, 2> volume { 0.8f, 0.8f };          // linear gain per filter
    std::array<float, 2> pan { 0.0f, 0.0f };             // -1 left .. 1 right
    std::array<ParameterChoices::FilterType, 2> type { ParameterChoices::FilterType::lowpass,
                                                       ParameterChoices::FilterType::lowpass };
    std::array<float, 2> cutoff { 20000.0f, 20000.0f };  // hertz
    std::array<float, 2> resonance { 0.707f, 0.707f };
    std::array<bool, 2> on { false, false };
};

inline bool operator== (const FilterSettings& a, const FilterSettings& b) noexcept
{
    return a.engineFilterMix == b.engineFilterMix && a.routingMix == b.routingMix && a.volume == b.volume
           && a.pan == b.pan && a.type == b.type && a.cutoff == b.cutoff && a.resonance == b.resonance && a.on == b.on;
}

inline bool operator!= (const FilterSettings& a, const FilterSettings& b) noexcept { return ! (a == b); }
