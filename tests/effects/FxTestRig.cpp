/*
 * Implements FxTestRig by passing parameter writes and reads to helper functions on the host's
 * parameter tree. It also adds LFO 1 routes to the rig's public matrix and sets that source's
 * value.
 */
#include "FxTestRig.h"

#include "modulation/ModSource.h"
#include "support/ParameterAccess.h"

FxTestRig::FxTestRig()
    : host (std::make_unique<ParameterTreeHost>())
{
}

FxTestRig::~FxTestRig() = default;

void FxTestRig::set (const juce::String& id, float plainValue)
{
    setPlainParameter (host->parameters, id, plainValue);
}

void FxTestRig::storeRaw (const juce::String& id, float rawValue)
{
    storeRawParameter (host->parameters, id, rawValue);
}

float FxTestRig::raw (const juce::String& id) const
{
    return rawParameter (host->parameters, id);
}

void FxTestRig::routeLfo1 (const juce::String& dest, float depth, float lfoValue)
{
    matrix.addRoute (lfo1, dest, depth);
    matrix.setSourceValue (lfo1, lfoValue);
}
