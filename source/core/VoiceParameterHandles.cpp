/*
 * Looks up every handle once from the given parameter tree, building each id from a prefix
 * function applied to an index plus a suffix constant. The loop counts come from the header's
 * array sizes, so the ParameterIds counts decide how many ids are built. The brace lists fill the
 * structs in declaration order, so each list must keep the same order as its struct's fields.
 */
#include "core/VoiceParameterHandles.h"

#include "parameters/ParameterIds.h"

VoiceParameterHandles::VoiceParameterHandles (juce::AudioProcessorValueTreeState& tree)
{
    using namespace ParameterIds;
    // Every handle is built from this same tree, which the lambda holds by reference.
    const auto get = [&tree] (const juce::String& id) { return ParameterHandle (tree, id); };

    for (size_t n = 0; n < lfo.size(); ++n)
    {
        const auto prefix = ParameterIds::lfo ((int) n);
        // The positions must match LfoHandles' field order; if two fields were swapped only in the
        // header, each would be bound to the other's id without any error.
        lfo[n] = { get (prefix + LfoSuffix::sync), get (prefix + LfoSuffix::rateHz), get (prefix + LfoSuffix::division),
                   get (prefix + LfoSuffix::wave), get (prefix + LfoSuffix::symmetry), get (prefix + LfoSuffix::smooth),
                   get (prefix + LfoSuffix::phase), get (prefix + LfoSuffix::unipolar), get (prefix + LfoSuffix::retrigger) };
    }

    attack = get (ampEnvelope + EnvelopeSuffix::attack);
    decay = get (ampEnvelope + EnvelopeSuffix::decay);
    release = get (ampEnvelope + EnvelopeSuffix::release);
    sustain = get (ampEnvelope + EnvelopeSuffix::sustain);
    // The only amp-envelope handle whose id is not built from a suffix.
    adr = get (ampEnvelopeAdr);

    for (size_t e = 0; e < engine.size(); ++e)
    {
        const auto prefix = ParameterIds::engine ((int) e);
        // A reference, so the assignments below land in the array element itself.
        auto& handles = engine[e];
        handles.on = get (prefix + EngineSuffix::on);
        handles.volume = get (prefix + EngineSuffix::volume);
        handles.coarse = get (prefix + EngineSuffix::coarse);
        handles.fine = get (prefix + EngineSuffix::fine);
        handles.fmSourceMix = get (prefix + EngineSuffix::fmSourceMix);
        handles.fmEngineMix = get (prefix + EngineSuffix::fmEngineMix);

        for (size_t k = 0; k < handles.osc.size(); ++k)
        {
            // The oscillator's id prefix depends on both the engine index and the oscillator
            // index.
            const auto osc = oscillator ((int) e, (int) k);
            handles.osc[k] = { get (osc + OscillatorSuffix::wave), get (osc + OscillatorSuffix::width),
                               get (osc + OscillatorSuffix::level), get (osc + OscillatorSuffix::coarse),
                               get (osc + OscillatorSuffix::fine), get (osc + OscillatorSuffix::fmAmount) };
        }

        // These three arrays sit outside Engine but use the same engine index e.
        noiseColour[e] = get (prefix + EngineSuffix::noiseColour);
        noiseVolume[e] = get (prefix + EngineSuffix::noiseVolume);
        engineFilterMix[e] = get (prefix + EngineSuffix::filterMix);
    }

    for (size_t n = 0; n < modEnvelope.size(); ++n)
    {
        const auto prefix = ParameterIds::modEnvelope ((int) n);
        // The order here is attack, decay, sustain, release, as ModEnvelope declares it, which
        // differs from the order of the amp-envelope assignments above.
        modEnvelope[n] = { get (prefix + EnvelopeSuffix::attack), get (prefix + EnvelopeSuffix::decay),
                           get (prefix + EnvelopeSuffix::sustain), get (prefix + EnvelopeSuffix::release) };
    }

    glideTime = get (ParameterIds::glideTime);
    glideMode = get (ParameterIds::glideMode);
    filterRouting = get (ParameterIds::filterRouting);

    for (size_t f = 0; f < filter.size(); ++f)
    {
        const auto prefix = ParameterIds::filter ((int) f);
        // The order follows the Filter struct, with on last.
        filter[f] = { get (prefix + FilterSuffix::type), get (prefix + FilterSuffix::cutoff),
                      get (prefix + FilterSuffix::resonance), get (prefix + FilterSuffix::volume),
                      get (prefix + FilterSuffix::pan), get (prefix + FilterSuffix::on) };
    }

    voiceMode = get (ParameterIds::voiceMode);
}
