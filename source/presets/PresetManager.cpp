#include "presets/PresetManager.h"

#include "core/GuardedXmlParser.h"
#include "core/SoundState.h"

namespace
{
    const juce::String presetExtension { ".preset" };

    // The name up to the last ".", or the whole name when it has none (".preset" gives "").
    juce::String bareNameOf (const juce::File& file)
    {
        return file.getFileName().upToLastOccurrenceOf (".", false, false);
    }

    juce::File presetFileFor (const juce::File& folder, const juce::String& name, const juce::String& category)
    {
        const auto categoryFolder = category.isEmpty() ? folder : folder.getChildFile (category);
        return categoryFolder.getChildFile (name + presetExtension);
    }

    // Beside the target but without the preset extension, so a write cut short by a crash never
    // shows up in the preset list.
    juce::File temporarySiblingOf (const juce::File& target)
    {
        return target.getParentDirectory().getNonexistentChildFile (target.getFileNameWithoutExtension() + "_temp",
                                                                    ".tmp", false);
    }

    // JUCE's XmlElement::writeTo (File) writes through a temporary file too, but a short final
    // write (a full disk, a file-size limit) sets no error there and the truncated file would
    // replace the good one. Here the temporary file's size must match before it replaces anything.
    bool replaceFileAtomically (const juce::File& target, const juce::MemoryBlock& bytes)
    {
        if (target.isDirectory())
            return false;

        const juce::TemporaryFile temporary (target, temporarySiblingOf (target));
        {
            juce::FileOutputStream out (temporary.getFile());
            if (! out.openedOk() || ! out.write (bytes.getData(), bytes.getSize()))
                return false;

            out.flush();
            if (out.getStatus().failed())
                return false;
        }

        return temporary.getFile().getSize() == (juce::int64) bytes.getSize()
               && temporary.overwriteTargetFileWithTemporary();
    }

    // The exact text XmlElement::writeTo (File) produces with the default text format.
    juce::MemoryBlock documentText (const juce::XmlElement& document)
    {
        juce::MemoryBlock bytes;
        juce::MemoryOutputStream out (bytes, false);
        document.writeTo (out, juce::XmlElement::TextFormat());
        out.flush();
        return bytes;
    }
}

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

juce::Array<juce::File> PresetManager::listPresets()
{
    // A symbolic link that loops back into the folder would otherwise be followed without end.
    return getPresetFolder().findChildFiles (juce::File::findFiles, true, "*" + presetExtension,
                                             juce::File::FollowSymlinks::noCycles);
}

bool PresetManager::savePreset (const juce::String& name, const juce::String& category)
{
    const auto folder = getPresetFolder();
    const auto target = presetFileFor (folder, name, category);
    if (! target.isAChildOf (folder))
        return false;

    // The category folder, or a folder inside it when the name itself holds a separator.
    const auto targetFolder = target.getParentDirectory();
    if (! targetFolder.isDirectory())
        targetFolder.createDirectory();

    const auto document = SoundState (parameters, modMatrix).createDocument();
    if (document == nullptr)
        return false;

    currentPresetName = name;
    return replaceFileAtomically (target, documentText (*document));
}

bool PresetManager::loadPreset (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return false;

    const auto document = GuardedXmlParser::parseFile (file);
    if (document == nullptr || ! SoundState (parameters, modMatrix).restore (*document))
        return false;

    currentPresetName = bareNameOf (file);
    return true;
}

bool PresetManager::deletePreset (const juce::File& file)
{
    if (bareNameOf (file) == currentPresetName)
        currentPresetName.clear();

    // Only what the preset listing could have offered: never a folder, never anything outside.
    const bool isListablePreset = file.getFileName().endsWith (presetExtension)
                                  && file.isAChildOf (getPresetFolder())
                                  && ! file.isDirectory();
    return isListablePreset && file.deleteFile();
}
