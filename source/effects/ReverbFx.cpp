#include "effects/ReverbFx.h"

ReverbFx::ReverbFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix)
    : sizeParameter (tree, prefix + "REV_SIZE"),
      dampingParameter (tree, prefix + "REV_DAMP"),
      widthParameter (tree, prefix + "REV_WIDTH"),
      freezeParameter (tree, prefix + "REV_FREEZE")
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
