#include "voice/VoiceFilters.h"

namespace
{
    constexpr double panSmoothingSeconds = 0.02;

    // Any type outside the list filters as a low-pass.
    StateVariableFilter::Type filterShapeFor (ParameterChoices::FilterType type) noexcept
    {
        switch (type)
        {
            case ParameterChoices::FilterType::highpass: return StateVariableFilter::Type::highpass;
            case ParameterChoices::FilterType::bandpass: return StateVariableFilter::Type::bandpass;
            case ParameterChoices::FilterType::lowpass:
            default:                                     return StateVariableFilter::Type::lowpass;
        }
    }
}

VoiceFilters::VoiceFilters()
    : maxCutoff (maxCutoffFor (44100.0))
{
    // Start from the settings' initial values (filters off, both mixes 0.5, volumes 0.8) with
    // the filters at their own defaults until the first block's settings arrive.
    settings.type = { ParameterChoices::FilterType::lowpass, ParameterChoices::FilterType::lowpass };
    settings.cutoff = { filters[0].getCutoffFrequency(), filters[1].getCutoffFrequency() };
    settings.resonance = { filters[0].getResonance(), filters[1].getResonance() };

    for (size_t e = 0; e < 2; ++e)
        filterInputShare[e] = 1.0f - settings.engineFilterMix[e];
    parallelGain = (1.0f - settings.routingMix) * settings.volume[0];
}

void VoiceFilters::prepare (double sampleRate)
{
    maxCutoff = maxCutoffFor (sampleRate);

    for (size_t f = 0; f < filters.size(); ++f)
    {
        filters[f].prepare (sampleRate);
        applyFilterShape (f);
    }

    for (auto& smoother : panSmoothers)
        smoother.reset (sampleRate, panSmoothingSeconds);
    panRamping = true;
}

void VoiceFilters::setSettings (const FilterSettings& newSettings)
{
    // The same settings again would set the same pan targets, filter shapes and shares.
    if (hasBlockSettings && newSettings == settings)
        return;

    settings = newSettings;
    hasBlockSettings = true;

    for (size_t f = 0; f < filters.size(); ++f)
    {
        setTargetUnlessUnchanged (panSmoothers[f], settings.pan[f]);
        applyFilterShape (f);
    }
    panRamping = true;

    for (size_t e = 0; e < 2; ++e)
        filterInputShare[e] = 1.0f - settings.engineFilterMix[e];
    parallelGain = (1.0f - settings.routingMix) * settings.volume[0];
}

void VoiceFilters::applyFilterShape (size_t index)
{
    auto& filter = filters[index];
    filter.setType (filterShapeFor (settings.type[index]));

    // Setting an unchanged value would only recompute the same coefficients.
    const float cutoff = juce::jmin (settings.cutoff[index], maxCutoff);
    if (cutoff != filter.getCutoffFrequency())
        filter.setCutoffFrequency (cutoff);

    if (settings.resonance[index] != filter.getResonance())
        filter.setResonance (settings.resonance[index]);
}
