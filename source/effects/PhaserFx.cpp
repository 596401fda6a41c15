/*
 * Wraps JUCE's phaser as a fully wet slot effect. Each block sets its four controls from raw
 * parameter values, then runs it through a runner that keeps blocks within the prepared size and
 * channel count.
 */
#include "effects/PhaserFx.h"

#include "parameters/ParameterIds.h"

PhaserFx::PhaserFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix)
    : rateParameter (tree, prefix + ParameterIds::EffectSuffix::phaserRate),
      depthParameter (tree, prefix + ParameterIds::EffectSuffix::phaserDepth),
      frequencyParameter (tree, prefix + ParameterIds::EffectSuffix::phaserFrequency),
      feedbackParameter (tree, prefix + ParameterIds::EffectSuffix::phaserFeedback)
{
    // Full mix, so the slot's blend is the only dry/wet control.
    phaser.setMix (1.0f);
}

void PhaserFx::prepare (const juce::dsp::ProcessSpec& spec)
{
    phaser.prepare (spec);
    runner.prepare (spec);
}

void PhaserFx::reset()
{
    phaser.reset();
}

void PhaserFx::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    phaser.setRate (rateParameter.raw());
    phaser.setDepth (depthParameter.raw());
    phaser.setCentreFrequency (frequencyParameter.raw());
    phaser.setFeedback (feedbackParameter.raw());
    runner.run (phaser, context);
}
