#include "editor/AudioPluginAudioProcessorEditor.h"

#include "core/AudioPluginAudioProcessor.h"

AudioPluginAudioProcessorEditor::AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      keyboard (owner.keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard)
{
    keyboard.setWantsKeyboardFocus (true);
    addAndMakeVisible (keyboard);
    setSize (editorWidth, editorHeight);
}

void AudioPluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void AudioPluginAudioProcessorEditor::resized()
{
    keyboard.setBounds (getLocalBounds().removeFromBottom (keyboardHeight));
}

void AudioPluginAudioProcessorEditor::visibilityChanged()
{
    // Playing from the computer keyboard needs the focus as soon as the editor shows.
    if (isShowing())
        keyboard.grabKeyboardFocus();
}
