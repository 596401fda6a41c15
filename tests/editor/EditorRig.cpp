/*
 * Implements the EditorRig helpers. They open an editor whose preset dialogs answer from the
 * fixture's questions, read and pick preset box items, save presets at a given filter cutoff and
 * list the saved preset files. pickPreset and selectedPresetText go through the preset box the way
 * a user does.
 */
#include "editor/EditorRig.h"

#include "support/ParameterAccess.h"

AudioPluginAudioProcessorEditor& EditorRig::openEditor()
{
    editor = std::make_unique<AudioPluginAudioProcessorEditor> (processor);
    // The editor's preset dialogs are replaced by ones that answer from questions, so preset
    // actions wait on no user.
    editor->setPresetDialogs (std::make_unique<AnsweringDialogs> (questions));
    return *editor;
}

juce::StringArray EditorRig::presetItems()
{
    juce::StringArray items;
    for (int i = 0; i < presetBox().getNumItems(); ++i)
        items.add (presetBox().getItemText (i));
    return items;
}

juce::String EditorRig::selectedPresetText()
{
    // A selected ID of 0 means no item is chosen, so the result is empty rather than whatever text
    // the box shows.
    return presetBox().getSelectedId() == 0 ? juce::String() : presetBox().getText();
}

void EditorRig::pickPreset (const juce::String& itemText)
{
    auto& box = presetBox();
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        if (box.getItemText (i) == itemText)
        {
            // The synchronous notification makes the editor load the preset before pickPreset
            // returns.
            box.setSelectedId (box.getItemId (i), juce::sendNotificationSync);
            return;
        }
    }
    // An item text that is not in the box throws, failing the test that asked for it.
    throw std::runtime_error ("no preset item " + itemText.toStdString());
}

void EditorRig::writePreset (const juce::String& name, const juce::String& category, float cutoffHz)
{
    // The cutoff is saved and restored, so only the preset file holds cutoffHz and the live sound
    // is left unchanged.
    const auto previous = cutoff();
    setCutoff (cutoffHz);
    ASSERT_TRUE (processor.getPresetManager().savePreset (name, category));
    setCutoff (previous);
}

float EditorRig::cutoff()
{
    return rawParameter (processor.parameters, "F1_CUTOFF");
}

void EditorRig::setCutoff (float hz)
{
    setPlainParameter (processor.parameters, "F1_CUTOFF", hz);
}

juce::StringArray EditorRig::presetFiles()
{
    juce::StringArray paths;
    // The search is recursive, so the relative paths include category folders.
    for (const auto& file : presetFolder.findChildFiles (juce::File::findFiles, true, "*.preset"))
        paths.add (file.getRelativePathFrom (presetFolder));
    // Sorting case-sensitively gives a fixed order that tests can compare with a list.
    paths.sort (false);
    return paths;
}
