#pragma once

#include "effects/FxProcessorBase.h"

// JUCE's algorithmic reverb, fully wet. Mono and stereo blocks are reverberated; a block with
// any other channel count passes unchanged.
class ReverbFx : public FxProcessorBase
{
public:
    ReverbFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

private:
    juce::Reverb::Parameters currentSettings() const;

    ParameterHandle sizeParameter, dampingParameter, widthParameter, freezeParameter;
    juce::dsp::Reverb reverb;
};
