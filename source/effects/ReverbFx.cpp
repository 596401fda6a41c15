#include "effects/ReverbFx.h"

#include "parameters/ParameterIds.h"

ReverbFx::ReverbFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix)
    : sizeParameter (tree, prefix + ParameterIds::EffectSuffix::reverbSize),
      dampingParameter (tree, prefix + ParameterIds::EffectSuffix::reverbDamping),
      widthParameter (tree, prefix + ParameterIds::EffectSuffix::reverbWidth),
      freezeParameter (tree, prefix + ParameterIds::EffectSuffix::reverbFreeze)
{
    reverb.setEnabled (true);
}

void ReverbFx::prepare (const juce::dsp::ProcessSpec& spec)
{
    // Preparing sets the reverb's level smoothers to their targets. Its own default levels
    // (some dry sound, less wet) would otherwise be ramped away over the first 10 ms, letting
    // the direct sound through a slot that must be fully wet.
    reverb.setParameters (currentSettings());
    reverb.prepare (spec);
}

void ReverbFx::reset()
{
    reverb.reset();
}

juce::Reverb::Parameters ReverbFx::currentSettings() const
{
    juce::Reverb::Parameters settings;
    settings.roomSize = modulatedValue (sizeParameter);
    settings.damping = modulatedValue (dampingParameter);
    settings.wetLevel = 1.0f;
    settings.dryLevel = 0.0f;
    settings.width = modulatedValue (widthParameter);
    settings.freezeMode = freezeParameter.raw();
    return settings;
}

void ReverbFx::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    reverb.setParameters (currentSettings());

    const auto numChannels = context.getOutputBlock().getNumChannels();
    if (numChannels == 1 || numChannels == 2)
        reverb.process (context);
}
