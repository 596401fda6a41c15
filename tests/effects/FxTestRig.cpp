#include "FxTestRig.h"

#include "modulation/ModSource.h"
#include "parameters/PlainValue.h"

FxTestRig::FxTestRig()
    : host (std::make_unique<ParameterTreeHost>())
{
}

FxTestRig::~FxTestRig() = default;

void FxTestRig::set (const juce::String& id, float plainValue)
{
    auto* parameter = host->parameters.getParameter (id);
    jassert (parameter != nullptr);
    setPlainValue (*parameter, plainValue);
}

void FxTestRig::storeRaw (const juce::String& id, float rawValue)
{
    host->parameters.getRawParameterValue (id)->store (rawValue);
}

float FxTestRig::raw (const juce::String& id) const
{
    return host->parameters.getRawParameterValue (id)->load();
}

void FxTestRig::routeLfo1 (const juce::String& dest, float depth, float lfoValue)
{
    matrix.addRoute (lfo1, dest, depth);
    matrix.setSourceValue (lfo1, lfoValue);
}
