#pragma once

#include "voice/FilterSettings.h"
#include "voice/LinearSmoother.h"
#include "voice/StateVariableFilter.h"

#include <array>

// A voice's two state-variable filters: the engine filter mixes split the two engines between
// filter 1 and a direct share for filter 2, the routing mix sends filter 1 to the output
// (parallel) or into filter 2 (serial), and each filter's output has its own volume and a
// linearly panned, 20 ms smoothed stereo position.
class VoiceFilters
{
public:
    struct Output
    {
        float left, right;
    };

    // Highest cutoff handed to a filter: 0.49 x the sample rate. The tangent in the filter's
    // coefficient stays finite and the filter stable at every rate; at 44.1 kHz and above the
    // limit (21609 Hz and up) lies beyond the 20 kHz top of the cutoff range, so only lower
    // sample rates ever clamp.
    static constexpr double maxCutoffRatio = 0.49;
    static float maxCutoffFor (double sampleRate) noexcept { return static_cast<float> (sampleRate * maxCutoffRatio); }

    VoiceFilters();

    // Prepares both filters for the sample rate, clears their state and re-arms the pan smoothers.
    void prepare (double sampleRate);

    // Once per block. Volumes and mixes act at once; the pans become the smoothers' targets.
    void setSettings (const FilterSettings& newSettings);

    const FilterSettings& getSettings() const noexcept { return settings; }
    float getEffectiveCutoff (int filterIndex) const noexcept { return filters[(size_t) filterIndex].getCutoffFrequency(); }

    Output process (float engine1, float engine2) noexcept
    {
        const float x1 = filterInputShare[0] * engine1 + filterInputShare[1] * engine2;
        const float direct = settings.engineFilterMix[0] * engine1 + settings.engineFilterMix[1] * engine2;
        const float y1 = settings.on[0] ? filters[0].processSample (x1) : x1;

        const float x2 = y1 * settings.volume[0] * settings.routingMix + direct;
        const float y2 = settings.on[1] ? filters[1].processSample (x2) : x2;

        advancePans();
        const float p1 = rightShare[0];
        const float p2 = rightShare[1];

        const float parallel = parallelGain * y1;
        const float filter2Out = settings.volume[1] * y2;

        return { (1.0f - p1) * parallel + (1.0f - p2) * filter2Out,
                 p1 * parallel + p2 * filter2Out };
    }

private:
    friend class VoiceBank;

    // Once both pans have reached their targets the positions stay put until new targets arrive.
    void advancePans() noexcept
    {
        if (panRamping)
        {
            rightShare[0] = (panSmoothers[0].getNextValue() + 1.0f) * 0.5f;
            rightShare[1] = (panSmoothers[1].getNextValue() + 1.0f) * 0.5f;
            panRamping = isAnyPanRamping();
        }
    }

    bool isAnyPanRamping() const noexcept { return panSmoothers[0].isSmoothing() || panSmoothers[1].isSmoothing(); }

    void applyFilterShape (size_t index);

    std::array<StateVariableFilter, 2> filters;
    std::array<LinearSmoother, 2> panSmoothers;
    FilterSettings settings;
    bool hasBlockSettings = false; // settings holds a block's settings, not the initial ones
    float maxCutoff;

    // Derived once per block: 1 - engine filter mix per engine, and (1 - routing) x volume 1.
    std::array<float, 2> filterInputShare {};
    float parallelGain = 0.0f;

    // Share of each filter's output that goes right: (smoothed pan + 1) / 2.
    std::array<float, 2> rightShare { 0.5f, 0.5f };
    bool panRamping = true;
};
