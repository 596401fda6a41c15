#pragma once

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
    ModMatrix* modMatrix = nullptr;
    juce::AudioProcessorValueTreeState* parameterTree = nullptr;
};
