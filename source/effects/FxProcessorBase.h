#pragma once

#include "parameters/ParameterHandle.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

class ModMatrix;

// Interface of the six slot effects. The output of process is the fully wet signal; the slot
// blends it with its input.
class FxProcessorBase
{
public:
    virtual ~FxProcessorBase() = default;

    virtual void prepare (const juce::dsp::ProcessSpec& spec) = 0;
    virtual void reset() = 0;
    virtual void process (const juce::dsp::ProcessContextReplacing<float>& context) = 0;

    void setModMatrix (ModMatrix* matrix) noexcept { modMatrix = matrix; }
    void setParameterTree (juce::AudioProcessorValueTreeState* tree) noexcept { parameterTree = tree; }

protected:
    // The value the modulation routes give the parameter; its raw value until the owning slot
    // has handed over both the matrix and the tree.
    float modulatedValue (const ParameterHandle& parameter) const noexcept
    {
        return parameterTree != nullptr ? parameter.modulated (modMatrix) : parameter.raw();
    }

    ModMatrix* modMatrix = nullptr;
    juce::AudioProcessorValueTreeState* parameterTree = nullptr;
};
