#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ModMatrix;

// Lists, saves, loads and deletes the user's ".preset" files and remembers the current preset.
class PresetManager
{
public:
    PresetManager (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix);

    static juce::File getPresetFolder();
    static juce::Array<juce::File> listPresets();

    bool savePreset (const juce::String& name, const juce::String& category);
    bool loadPreset (const juce::File& file);
    bool deletePreset (const juce::File& file);

    const juce::String& getCurrentPresetName() const noexcept { return currentPresetName; }

private:
    juce::AudioProcessorValueTreeState& parameters;
    ModMatrix& modMatrix;
    juce::String currentPresetName;
};
