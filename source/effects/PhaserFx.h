/*
 * Declares the phaser slot effect, which owns a JUCE phaser and a block runner prepared with one
 * spec, so an oversized block reaches the phaser in pieces.
 */
#pragma once

#include "effects/FxProcessorBase.h"
#include "effects/PreparedBlockRunner.h"

// JUCE's phaser at full mix, driven by four plain-read slot parameters.
class PhaserFx : public FxProcessorBase
{
public:
    PhaserFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

private:
    ParameterHandle rateParameter, depthParameter, frequencyParameter, feedbackParameter;
    juce::dsp::Phaser<float> phaser;
    PreparedBlockRunner runner;
};
