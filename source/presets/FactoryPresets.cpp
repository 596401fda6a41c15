/*
 * Copies the factory preset bytes into a preset folder and keeps a list beside that folder of what
 * has been offered to it, one relative path per line. offerNewPresets starts from that list: empty
 * for a new folder, the fixed first-library paths for an existing folder without a list. It writes
 * each entry not yet listed unless a file is there already, and lists it either way. A preset the
 * user deleted is therefore never offered again. installInto ignores the list, and
 * recordAllAsOffered writes the list without writing presets.
 */
#include "presets/FactoryPresets.h"

#include "presets/FactoryPresetData.h"

namespace
{
    // The library that versions without the offered list copied into every new preset folder.
    const char* const firstLibrary[] = {
        "Bass/Acid.preset", "Bass/FM Growl.preset", "Bass/Sub Bass.preset", "Bass/Wobble.preset",
        "Brass/Brass Section.preset", "Brass/Horn Swell.preset", "Brass/Stab.preset", "Brass/Synth Brass.preset",
        "FX/Bitcrushed.preset", "FX/Laser.preset", "FX/Metal Drone.preset", "FX/Riser.preset",
        "Keys/Clav.preset", "Keys/Electric Piano.preset", "Keys/Lo-Fi Keys.preset", "Keys/Organ.preset",
        "Lead/Cross Scream.preset", "Lead/Glide Sine.preset", "Lead/Saw Lead.preset", "Lead/Square Lead.preset",
        "Pad/Evolving.preset", "Pad/Glass.preset", "Pad/Warm Strings.preset", "Pad/Wind.preset",
        "Pluck/Harp.preset", "Pluck/Koto.preset", "Pluck/Marimba.preset", "Pluck/Pluck.preset",
        "Sequence/Arp Pluck.preset", "Sequence/Pulse.preset", "Sequence/Random Steps.preset", "Sequence/Trance Gate.preset"
    };

    // Returns false, writing nothing, when the file exists or the relative path resolves outside
    // the folder (through ".." for instance).
    bool writeIfMissing (const juce::File& presetFolder, const FactoryPresetData::Entry& entry)
    {
        const auto target = presetFolder.getChildFile (entry.relativePath);
        if (target.exists() || ! target.isAChildOf (presetFolder))
            return false;

        // A directory that cannot be created shows up as replaceWithData returning false.
        target.getParentDirectory().createDirectory();
        return target.replaceWithData (entry.data, static_cast<size_t> (entry.size));
    }

    juce::StringArray offeredBefore (const juce::File& presetFolder, bool folderIsNew)
    {
        juce::StringArray offered;
        if (folderIsNew)
            return offered;

        const auto list = FactoryPresets::offeredListIn (presetFolder);
        if (list.existsAsFile())
            return juce::StringArray::fromLines (list.loadFileAsString());

        // An existing folder with no list counts as already holding the first library, so only
        // presets added after it are written.
        return FactoryPresets::firstLibraryPaths();
    }

    void writeOfferedList (const juce::File& presetFolder, juce::StringArray offered)
    {
        // fromLines on the saved text can give a trailing empty line, and the first library can
        // repeat paths; both are dropped. The duplicate check is case-sensitive.
        offered.removeEmptyStrings();
        offered.removeDuplicates (false);
        FactoryPresets::offeredListIn (presetFolder).replaceWithText (offered.joinIntoString ("\n") + "\n");
    }
}

namespace FactoryPresets
{
    juce::File offeredListIn (const juce::File& presetFolder)
    {
        // The list is a sibling, not a child, so the recursive "*.preset" listing never finds it.
        return presetFolder.getSiblingFile (".factory-presets-offered");
    }

    juce::StringArray firstLibraryPaths()
    {
        juce::StringArray paths;
        for (const auto* path : firstLibrary)
            paths.add (path);
        return paths;
    }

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
            if (writeIfMissing (presetFolder, FactoryPresetData::entries[i]))
                ++written;
        return written;
    }

    int offerNewPresets (const juce::File& presetFolder, bool folderIsNew)
    {
        auto offered = offeredBefore (presetFolder, folderIsNew);
        const int alreadyOffered = offered.size();
        int written = 0;
        for (int i = 0; i < FactoryPresetData::numEntries; ++i)
        {
            const auto& entry = FactoryPresetData::entries[i];
            if (offered.contains (entry.relativePath))
                continue;
            if (writeIfMissing (presetFolder, entry))
                ++written;
            // Listed even when nothing was written, so a file the user replaced is not offered
            // again.
            offered.add (entry.relativePath);
        }

        // For example, a new folder starts with 0 offered and ends with every entry, so the list
        // is written; an unchanged list is not rewritten.
        if (offered.size() != alreadyOffered || ! offeredListIn (presetFolder).existsAsFile())
            writeOfferedList (presetFolder, offered);
        return written;
    }

    void recordAllAsOffered (const juce::File& presetFolder)
    {
        writeOfferedList (presetFolder, relativePaths());
    }
}
