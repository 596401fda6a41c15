#pragma once

#include "FactoryPresetStates.h"

// The host presets of the LV2 bundle. The framework's wrapper lists one preset per program of
// the processor; the synthesiser has a single program without a name, which hosts would show as
// a nameless preset that changes nothing. Those entries leave the manifest, and the factory
// library takes their place: one preset per sound, labelled "Category/Name", whose state is the
// plug-in state block the wrapper restores.
class Lv2PresetBundle
{
public:
    explicit Lv2PresetBundle (const juce::File& bundleFolder);

    bool write (const std::vector<FactoryPresetStates::Entry>& presets, juce::String& error) const;

private:
    static juce::String presetUri (const FactoryPresetStates::Entry& preset);
    static juce::String describe (const FactoryPresetStates::Entry& preset, const juce::String& lastStatement);
    static juce::String manifestWithoutProgramPresets (const juce::String& manifest);
    juce::String manifestEntries (const std::vector<FactoryPresetStates::Entry>& presets) const;
    juce::String presetDocument (const std::vector<FactoryPresetStates::Entry>& presets) const;

    juce::File manifestFile, presetFile;
};
