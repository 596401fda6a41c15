#include "effects/PhaserFx.h"

PhaserFx::PhaserFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix)
    : rateParameter (tree, prefix + "PHA_RATE"),
      depthParameter (tree, prefix + "PHA_DEPTH"),
      frequencyParameter (tree, prefix + "PHA_FREQ"),
      feedbackParameter (tree, prefix + "PHA_FB")
{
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
