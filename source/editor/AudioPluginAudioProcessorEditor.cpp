#include "editor/AudioPluginAudioProcessorEditor.h"

#include "core/AudioPluginAudioProcessor.h"

AudioPluginAudioProcessorEditor::AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner), processorRef (owner)
{
    setSize (editorWidth, editorHeight);
}

void AudioPluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void AudioPluginAudioProcessorEditor::resized() {}
