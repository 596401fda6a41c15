#include "voice/VoiceFilters.h"

namespace
{
    constexpr double panSmoothingSeconds = 0.02;

    // Any type outside the list filters as a low-pass.
    juce::dsp::StateVariableTPTFilterType filterShapeFor (ParameterChoices::FilterType type) noexcept
    {
        switch (type)
        {
            case ParameterChoices::FilterType::highpass: return juce::dsp::StateVariableTPTFilterType::highpass;
            case ParameterChoices::FilterType::bandpass: return juce::dsp::StateVariableTPTFilterType::bandpass;
            case ParameterChoices::FilterType::lowpass:
            default:                                     return juce::dsp::StateVariableTPTFilterType::lowpass;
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

void VoiceFilters::prepare (double sampleRate, int maximumBlockSize)
{
    maxCutoff = maxCutoffFor (sampleRate);

    const juce::dsp::ProcessSpec processSpec { sampleRate, static_cast<juce::uint32> (juce::jmax (0, maximumBlockSize)), 1 };
    for (size_t f = 0; f < filters.size(); ++f)
    {
        filters[f].prepare (processSpec);
        filters[f].reset();
        applyFilterShape (f);
    }

    for (auto& smoother : panSmoothers)
        smoother.reset (sampleRate, panSmoothingSeconds);
    panRamping = true;
}

void VoiceFilters::setSettings (const FilterSettings& newSettings)
{
    settings = newSettings;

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
