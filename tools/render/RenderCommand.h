#pragma once

#include "RenderOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

class AudioPluginAudioProcessor;

// The velthari-render program: loads the sound, renders the MIDI and writes the WAV file.
class RenderCommand
{
public:
    explicit RenderCommand (const RenderOptions& options);

    // Returns the process exit status; problems are reported on stderr in one line each.
    int run();

private:
    bool loadSound (AudioPluginAudioProcessor& processor, juce::String& error) const;
    bool loadPreset (AudioPluginAudioProcessor& processor, juce::String& error) const;
    bool loadState (AudioPluginAudioProcessor& processor, juce::String& error) const;
    bool applySettings (AudioPluginAudioProcessor& processor, juce::String& error) const;
    std::optional<juce::MidiMessageSequence> loadEvents (juce::String& error) const;

    RenderOptions options;
};
