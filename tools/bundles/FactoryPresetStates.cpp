#include "FactoryPresetStates.h"

#include "core/AudioPluginAudioProcessor.h"

std::vector<FactoryPresetStates::Entry> FactoryPresetStates::read (const juce::File& factoryFolder, juce::String& error)
{
    auto files = factoryFolder.findChildFiles (juce::File::findFiles, true, "*.preset");
    files.sort();

    std::vector<Entry> entries;
    for (const auto& file : files)
    {
        // A fresh processor per preset: a preset that leaves a parameter out plays it at its
        // default, as it does when velthari-render loads it.
        AudioPluginAudioProcessor processor;
        if (! processor.getPresetManager().loadPreset (file))
        {
            error = "not a valid preset file: " + file.getFullPathName();
            return {};
        }

        Entry entry { file.getParentDirectory().getRelativePathFrom (factoryFolder),
                      file.getFileNameWithoutExtension(), {} };
        processor.getStateInformation (entry.state);
        entries.push_back (std::move (entry));
    }

    if (entries.empty())
        error = "no presets in " + factoryFolder.getFullPathName();
    return entries;
}
