/*
 * Declares the chorus slot effect: four parameter handles read on every block, a JUCE chorus at
 * full mix, and a `PreparedBlockRunner` through which `process` runs it.
 */
#pragma once

#include "effects/FxProcessorBase.h"
#include "effects/PreparedBlockRunner.h"

// JUCE's chorus at full mix, driven by four plain-read slot parameters.
class ChorusFx : public FxProcessorBase
{
public:
    ChorusFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

private:
    ParameterHandle rateParameter, depthParameter, delayParameter, feedbackParameter;
    juce::dsp::Chorus<float> chorus;
    PreparedBlockRunner runner;
};
