#include "presets/FactoryPresets.h"

#include "presets/FactoryPresetData.h"

namespace FactoryPresets
{
    juce::StringArray relativePaths()
    {
        juce::StringArray paths;
        for (int i = 0; i < FactoryPresetData::numEntries; ++i)
            paths.add (FactoryPresetData::entries[i].relativePath);
        return paths;
    }

    juce::MemoryBlock contentOf (const juce::String& relativePath)
    {
        for (int i = 0; i < FactoryPresetData::numEntries; ++i)
        {
            const auto& entry = FactoryPresetData::entries[i];
            if (relativePath == entry.relativePath)
                return { entry.data, static_cast<size_t> (entry.size) };
        }
        return {};
    }

    int installInto (const juce::File& presetFolder)
    {
        int written = 0;
        for (int i = 0; i < FactoryPresetData::numEntries; ++i)
        {
            const auto& entry = FactoryPresetData::entries[i];
            const auto target = presetFolder.getChildFile (entry.relativePath);
            if (target.exists() || ! target.isAChildOf (presetFolder))
                continue;

            target.getParentDirectory().createDirectory();
            if (target.replaceWithData (entry.data, static_cast<size_t> (entry.size)))
                ++written;
        }
        return written;
    }
}
