#pragma once

#include <juce_core/juce_core.h>

// The sounds that ship with the synthesiser, copied into a new preset folder so that a new user
// finds a library to start from.
namespace FactoryPresets
{
    // Writes every factory preset into its category folder below presetFolder, skipping any file
    // that already exists. Returns the number of files written.
    int installInto (const juce::File& presetFolder);

    // The relative paths ("Category/Name.preset") of all factory presets.
    juce::StringArray relativePaths();

    // The bytes of one factory preset, empty for an unknown path.
    juce::MemoryBlock contentOf (const juce::String& relativePath);
}
