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
    reverb.prepare (spec);
}

void ReverbFx::reset()
{
    reverb.reset();
}

void ReverbFx::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    juce::Reverb::Parameters settings;
    settings.roomSize = modulatedValue (sizeParameter);
    settings.damping = modulatedValue (dampingParameter);
    settings.wetLevel = 1.0f;
    settings.dryLevel = 0.0f;
    settings.width = modulatedValue (widthParameter);
    settings.freezeMode = freezeParameter.raw();
    reverb.setParameters (settings);

    const auto numChannels = context.getOutputBlock().getNumChannels();
    if (numChannels == 1 || numChannels == 2)
        reverb.process (context);
}
