#include "presets/PresetManager.h"

#include "modulation/ModMatrix.h"

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix)
    : parameters (tree), modMatrix (matrix)
{
}

juce::File PresetManager::getPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Velthari")
        .getChildFile ("Presets");
}

juce::Array<juce::File> PresetManager::listPresets() { return {}; }

bool PresetManager::savePreset (const juce::String&, const juce::String&) { return false; }

bool PresetManager::loadPreset (const juce::File&) { return false; }

bool PresetManager::deletePreset (const juce::File&) { return false; }
