#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class ModMatrix;

// Lists, saves, loads and deletes the user's ".preset" files and remembers the current preset.
// Sub-folders of the preset folder are categories.
class PresetManager
{
public:
    PresetManager (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix);

    // Recomputed on every call, never cached.
    static juce::File getPresetFolder();
    // Every "*.preset" file below the preset folder, hidden ones included, in scan order.
    static juce::Array<juce::File> listPresets();

    // Name and category come from a text field: a pair that would place the file outside the
    // preset folder is refused (false, nothing written, current name unchanged).
    bool savePreset (const juce::String& name, const juce::String& category);
    // Accepts any file the user picks; anything that is not a sound of this synthesiser changes nothing.
    bool loadPreset (const juce::File& file);
    // Only deletes ".preset" files inside the preset folder.
    bool deletePreset (const juce::File& file);

    const juce::String& getCurrentPresetName() const noexcept { return currentPresetName; }

private:
    juce::AudioProcessorValueTreeState& parameters;
    ModMatrix& modMatrix;
    juce::String currentPresetName;
};
