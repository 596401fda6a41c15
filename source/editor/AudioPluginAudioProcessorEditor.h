#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

class AudioPluginAudioProcessor;

// The synthesiser's window content: a fixed 1300 x 800 editor on a black background, with an
// on-screen keyboard along the bottom that plays through the processor's keyboard state (by
// mouse or from the computer keyboard).
class AudioPluginAudioProcessorEditor : public juce::AudioProcessorEditor,
                                        private juce::Timer
{
public:
    static constexpr int editorWidth = 1300;
    static constexpr int editorHeight = 800;
    static constexpr int keyboardHeight = 80;

    explicit AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor& owner);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;

    juce::MidiKeyboardComponent keyboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPluginAudioProcessorEditor)
};
