#include "editor/AudioPluginAudioProcessorEditor.h"

#include "core/AudioPluginAudioProcessor.h"

AudioPluginAudioProcessorEditor::AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      keyboard (owner.keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard)
{
    keyboard.setWantsKeyboardFocus (true);
    addAndMakeVisible (keyboard);
    setSize (editorWidth, editorHeight);

    // The window is not on screen yet: hand the keyboard the focus once it is.
    startTimer (50);
}

void AudioPluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void AudioPluginAudioProcessorEditor::resized()
{
    keyboard.setBounds (getLocalBounds().removeFromBottom (keyboardHeight));
}

void AudioPluginAudioProcessorEditor::timerCallback()
{
    if (! isShowing())
        return;

    keyboard.grabKeyboardFocus();
    stopTimer();
}
