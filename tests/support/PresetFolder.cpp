/*
 * Deletes and recreates the preset folder, records every factory preset as offered in it, and
 * returns the folder.
 */
#include "support/PresetFolder.h"

#include "presets/FactoryPresets.h"
#include "presets/PresetManager.h"

juce::File emptyPresetFolder()
{
    auto folder = PresetManager::getPresetFolder();
    folder.deleteRecursively();
    folder.createDirectory();
    FactoryPresets::recordAllAsOffered (folder);
    return folder;
}
