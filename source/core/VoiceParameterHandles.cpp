#include "core/VoiceParameterHandles.h"

#include "parameters/ParameterLayout.h"

VoiceParameterHandles::VoiceParameterHandles (juce::AudioProcessorValueTreeState& tree)
{
    const auto get = [&tree] (const juce::String& id) { return ParameterHandle (tree, id); };

    for (size_t n = 0; n < lfo.size(); ++n)
    {
        const auto prefix = ParameterCatalogue::lfoPrefixes[(int) n];
        lfo[n] = { get (prefix + "_SYNC"), get (prefix + "_RATE_HZ"), get (prefix + "_DIVISION"),
                   get (prefix + "_WAVE"), get (prefix + "_SYMMETRY"), get (prefix + "_SMOOTH"),
                   get (prefix + "_PHASE"), get (prefix + "_UNIPOLAR"), get (prefix + "_RETRIG") };
    }

    attack = get ("ENV_A");
    decay = get ("ENV_D");
    release = get ("ENV_R");
    sustain = get ("ENV_S");
    adr = get ("ENV_ADR");

    for (size_t e = 0; e < engine.size(); ++e)
    {
        const auto prefix = ParameterCatalogue::enginePrefixes[(int) e];
        auto& handles = engine[e];
        handles.on = get (prefix + "_ON");
        handles.volume = get (prefix + "_VOL");
        handles.coarse = get (prefix + "_COARSE");
        handles.fine = get (prefix + "_FINE");
        handles.fmSourceMix = get (prefix + "_FM_SOURCE_MIX");
        handles.fmEngineMix = get (prefix + "_FM_ENGINE_MIX");

        for (size_t k = 0; k < handles.osc.size(); ++k)
        {
            const auto osc = ParameterCatalogue::oscillatorPrefix ((int) e, (int) k);
            handles.osc[k] = { get (osc + "_WAVE"), get (osc + "_WIDTH"), get (osc + "_LEVEL"),
                               get (osc + "_COARSE"), get (osc + "_FINE"), get (osc + "_FM_AMT") };
        }

        noiseColour[e] = get (prefix + "_NOISE_COLOR");
        noiseVolume[e] = get (prefix + "_NOISE_VOL");
        engineFilterMix[e] = get (prefix + "_FILTER_MIX");
    }

    for (size_t n = 0; n < modEnvelope.size(); ++n)
    {
        const auto prefix = ParameterCatalogue::modEnvPrefixes[(int) n];
        modEnvelope[n] = { get (prefix + "_A"), get (prefix + "_D"), get (prefix + "_S"), get (prefix + "_R") };
    }

    glideTime = get ("GLIDE_TIME");
    glideMode = get ("GLIDE_MODE");
    filterRouting = get ("FILTER_ROUTING");

    for (size_t f = 0; f < filter.size(); ++f)
    {
        const auto prefix = "F" + juce::String ((int) f + 1);
        filter[f] = { get (prefix + "_TYPE"), get (prefix + "_CUTOFF"), get (prefix + "_RES"),
                      get (prefix + "_VOL"), get (prefix + "_PAN"), get (prefix + "_ON") };
    }

    voiceMode = get ("POLY_MODE");
}
