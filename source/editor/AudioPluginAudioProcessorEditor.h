#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class AudioPluginAudioProcessor;

// The synthesiser's window content: a fixed 1300 x 800 editor on a black background.
class AudioPluginAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int editorWidth = 1300;
    static constexpr int editorHeight = 800;

    explicit AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor& owner);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    AudioPluginAudioProcessor& processorRef;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPluginAudioProcessorEditor)
};
