#pragma once

#include <juce_core/juce_core.h>

// The sounds that ship with the synthesiser. Each one is offered to a preset folder once: it is
// copied in unless a file of that name is there already, and remembered as offered in a hidden
// list in the folder, so that a factory preset added by a later version reaches a user who
// already has a library, while one the user deleted or replaced is never brought back. The list
// lies beside the preset folder, so the folder holds nothing but the user's presets.
namespace FactoryPresets
{
    // Offers every factory preset this folder has not been offered yet. A new folder has been
    // offered nothing (whatever list an earlier folder of that name left). An existing folder
    // without a list (made by a version that filled new folders once and kept no list) counts as
    // offered the presets of that first library. Returns the number of files written.
    int offerNewPresets (const juce::File& presetFolder, bool folderIsNew);

    // Writes every factory preset into its category folder below presetFolder, skipping any file
    // that already exists. Returns the number of files written.
    int installInto (const juce::File& presetFolder);

    // Records every factory preset as offered to this folder, without writing any.
    void recordAllAsOffered (const juce::File& presetFolder);

    // The hidden file beside the preset folder that lists the presets offered to it, one relative
    // path a line.
    juce::File offeredListIn (const juce::File& presetFolder);

    // The presets of the first library, which earlier versions copied into new folders.
    juce::StringArray firstLibraryPaths();

    // The relative paths ("Category/Name.preset") of all factory presets.
    juce::StringArray relativePaths();

    // The bytes of one factory preset, empty for an unknown path.
    juce::MemoryBlock contentOf (const juce::String& relativePath);
}
