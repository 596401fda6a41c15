/*
 * Drives the editor's preset bar through EditorRig: saving through the name question, picking
 * items from the preset box, and deleting through the confirmation question. The tests then check
 * the preset folder's files, the box's items and selection, the manager's current name, and the
 * cutoff each preset was written with. Dialog answers go through callbacks recorded in questions,
 * which the tests invoke by hand, so each question is first asserted to have been asked. The
 * stale-listing fixture changes the folder after the box was filled, so actions must follow the
 * file an item showed rather than its place in a fresh listing.
 */
#include "editor/EditorRig.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using PresetBar = EditorRig;

// result is the dialog's answer code, 1 for Save and 0 for Cancel, as the dialog test checks.
// entered is the raw typed text, and expectedFiles holds paths relative to the preset folder.
struct SaveCase
{
    std::string name;
    int result;
    juce::String entered;
    juce::StringArray expectedFiles;
    juce::String expectedSelection;
};

class PresetBarSave : public EditorRig, public ::testing::WithParamInterface<SaveCase> {};

TEST_P (PresetBarSave, SavesUnderTheEnteredCategoryAndNameAndSelectsIt)
{
    const auto& c = GetParam();
    openEditor();

    clickSave();
    // The question must exist before it can be answered; with no preset written or saved, the
    // offered name is empty.
    ASSERT_TRUE (questions->offeredName.has_value());
    EXPECT_EQ (*questions->offeredName, "");
    questions->answerName (c.result, c.entered);

    EXPECT_EQ (presetFiles(), c.expectedFiles);
    EXPECT_EQ (selectedPresetText(), c.expectedSelection);
}

// Rules the table pins: text before the first slash is the category and the rest is the name, both
// trimmed. A leading slash leaves no category, and further slashes stay in the name. A blank name
// or a Cancel (result 0) writes no file and selects nothing.
INSTANTIATE_TEST_SUITE_P (
    Entries, PresetBarSave,
    ::testing::Values (
        SaveCase { "PlainName", 1, "Wobble", { "Wobble.preset" }, "Wobble" },
        SaveCase { "LeadingSlashMeansNoCategory", 1, "/Wobble", { "Wobble.preset" }, "Wobble" },
        SaveCase { "BothPartsTrimmed", 1, " Bass / Wobble ", { "Bass/Wobble.preset" }, "Bass/Wobble" },
        SaveCase { "FurtherSlashesStayInTheName", 1, "Bass/Sub/Wobble", { "Bass/Sub/Wobble.preset" }, "Bass/Sub/Wobble" },
        SaveCase { "CategoryWithoutNameSavesAnEmptyName", 1, "Bass/", { "Bass/.preset" }, "" },
        SaveCase { "BlankNameSavesNothing", 1, "   ", {}, "" },
        SaveCase { "CancelSavesNothing", 0, "Wobble", {}, "" }),
    CaseName());

TEST_F (PresetBar, SaveOffersTheCurrentPresetName)
{
    openEditor();
    clickSave();
    // Saving "Keys/Glass" makes Glass the current preset, so the next Save offers only the name,
    // without its category.
    questions->answerName (1, "Keys/Glass");

    clickSave();
    ASSERT_TRUE (questions->offeredName.has_value());
    EXPECT_EQ (*questions->offeredName, "Glass");
}

TEST_F (PresetBar, AfterASaveSelectsTheItemNamedExactlyLikeThePreset)
{
    // Several earlier presets whose text ends in the new name, wherever the folder scan puts them.
    for (const auto& decoy : { "Sub Bass", "Deep Bass", "Slap Bass", "Acid Bass", "Bass Bass" })
        writePreset (decoy, {}, 500.0f);
    writePreset ("Sub Bass", "Keys", 500.0f);
    openEditor();

    clickSave();
    questions->answerName (1, "Bass");

    EXPECT_TRUE (presetItems().contains ("Sub Bass"));
    EXPECT_EQ (selectedPresetText(), "Bass");
}

TEST_F (PresetBar, ACurrentNameWithoutItemSelectsNothing)
{
    writePreset ("Pad", {}, 500.0f);
    writePreset ("Gone", {}, 600.0f); // the current name
    // Removing the file after writing it leaves a current name that no listed item matches.
    presetFolder.getChildFile ("Gone.preset").deleteFile();
    openEditor();

    EXPECT_EQ (presetItems(), juce::StringArray ("Pad"));
    EXPECT_EQ (selectedPresetText(), "");
}

TEST_F (PresetBar, PickingAnItemLoadsThatPreset)
{
    writePreset ("High", "Leads", 8000.0f);
    writePreset ("Low", {}, 200.0f);
    openEditor();
    // The preset written last is selected when the editor opens, here "Low".
    ASSERT_EQ (selectedPresetText(), "Low");

    // Items in a category show the category and the platform's separator before the name, so the
    // picked text is built the same way.
    pickPreset ("Leads" + juce::File::getSeparatorString() + "High");
    EXPECT_NEAR (cutoff(), 8000.0f, 1.0f);
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetName(), "High");

    pickPreset ("Low");
    EXPECT_NEAR (cutoff(), 200.0f, 1.0f);
}

TEST_F (PresetBar, PickingTheSelectedPresetAgainDropsTheEditsMadeSince)
{
    writePreset ("Low", {}, 200.0f);
    openEditor();
    ASSERT_EQ (selectedPresetText(), "Low");

    // The edit moves the cutoff away from the preset's 200. Picking the already selected item must
    // still reload the file.
    setCutoff (5000.0f);
    pickPreset ("Low");
    EXPECT_NEAR (cutoff(), 200.0f, 1.0f);
    EXPECT_EQ (selectedPresetText(), "Low");
}

TEST_F (PresetBar, DismissingTheListChangesNothing)
{
    writePreset ("Low", {}, 200.0f);
    openEditor();
    setCutoff (5000.0f);

    // Id 0 stands for no item, as when the list closes without a choice; neither the cutoff edit
    // nor the selection may change.
    child<PresetBox> ("presetBox").itemPicked (0);
    EXPECT_NEAR (cutoff(), 5000.0f, 1.0f);
    EXPECT_EQ (selectedPresetText(), "Low");
}

TEST_F (PresetBar, DeleteAsksAboutTheSelectedPresetAndDeletesItOnDelete)
{
    writePreset ("Keep", {}, 300.0f);
    writePreset ("Doomed", "Bass", 400.0f);
    openEditor();
    pickPreset ("Bass" + juce::File::getSeparatorString() + "Doomed");

    clickDelete();
    ASSERT_TRUE (questions->confirmation.has_value());
    const auto& options = *questions->confirmation;
    EXPECT_EQ (options.getTitle(), "Delete Preset");
    EXPECT_EQ (options.getMessage(), "Are you sure you want to delete \"Doomed\"?");
    EXPECT_EQ (options.getIconType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (options.getNumButtons(), 2);
    EXPECT_EQ (options.getButtonText (0), "Delete");
    EXPECT_EQ (options.getButtonText (1), "Cancel");
    EXPECT_EQ (options.getAssociatedComponent(), editor.get());

    // 1 is the Delete answer, the value the framework's alert box returns for that button.
    questions->answerConfirmation (1);

    EXPECT_EQ (presetFiles(), juce::StringArray ("Keep.preset"));
    EXPECT_EQ (presetItems(), juce::StringArray ("Keep"));
    // The deleted preset was the current one: nothing is selected any more.
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetName(), "");
    EXPECT_EQ (selectedPresetText(), "");
}

TEST_F (PresetBar, CancelledDeleteChangesNothing)
{
    writePreset ("Keep", {}, 300.0f);
    openEditor();
    pickPreset ("Keep");

    clickDelete();
    // Only the presence of the callback is checked here; answering 0 cancels.
    ASSERT_TRUE (questions->answerConfirmation != nullptr);
    questions->answerConfirmation (0);

    EXPECT_EQ (presetFiles(), juce::StringArray ("Keep.preset"));
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetName(), "Keep");
    EXPECT_EQ (selectedPresetText(), "Keep");
}

TEST_F (PresetBar, DeleteWithoutSelectionAsksNothing)
{
    openEditor();
    EXPECT_EQ (presetBox().getNumItems(), 0);
    // With an empty box there is nothing to delete, so this first click must not ask.
    clickDelete();

    writePreset ("Unpicked", {}, 300.0f);
    editor->refreshPresetList();
    ASSERT_EQ (selectedPresetText(), "Unpicked"); // the current name selects it
    // Clearing the selection without notification means the second delete click sees no selected
    // item and must not ask either.
    presetBox().setSelectedId (0, juce::dontSendNotification);
    clickDelete();

    EXPECT_FALSE (questions->confirmation.has_value());
    EXPECT_EQ (presetFiles(), juce::StringArray ("Unpicked.preset"));
}

TEST_F (PresetBar, AnswersArrivingAfterTheEditorClosedAreIgnored)
{
    writePreset ("Keep", {}, 300.0f);
    openEditor();
    pickPreset ("Keep");
    clickSave();
    clickDelete();
    // Both callbacks are kept before the editor is destroyed. Calling them afterwards must neither
    // save "Late" nor delete "Keep".
    ASSERT_TRUE (questions->answerName != nullptr && questions->answerConfirmation != nullptr);
    editor.reset();

    questions->answerName (1, "Late");
    questions->answerConfirmation (1);

    EXPECT_EQ (presetFiles(), juce::StringArray ("Keep.preset"));
}

// The preset folder changes behind the box's back (another instance saves or deletes presets).
class PresetBarStaleListing : public EditorRig
{
protected:
    // Four presets in a box where none is selected yet.
    void openOnFourPresets()
    {
        // n gives each preset its own cutoff, One at 1000 up to Four at 4000, which cutoffOf maps
        // back from the name.
        int n = 0;
        for (const auto& name : { "One", "Two", "Three", "Four" })
            writePreset (name, {}, 1000.0f + 1000.0f * (float) n++);
        openEditor();
        // Opening selects the last written preset, so the selection is cleared afterwards.
        presetBox().setSelectedId (0, juce::dontSendNotification);
    }

    float cutoffOf (const juce::String& name)
    {
        // Inverse of the cutoffs written in openOnFourPresets; a name not in the list gives index
        // -1, i.e. 0.
        return 1000.0f + 1000.0f * (float) juce::StringArray ({ "One", "Two", "Three", "Four" }).indexOf (name);
    }

    // Deletes the file behind the first item, then returns a still listed preset whose place in
    // a fresh listing is no longer its item's place (there must be one: the fresh listing is
    // one shorter).
    juce::String shiftTheListing()
    {
        // An item's text plus ".preset" is its file's path under the preset folder.
        const auto firstText = presetBox().getItemText (0);
        presetFolder.getChildFile (firstText + ".preset").deleteFile();

        const auto fresh = PresetManager::listPresets();
        for (int i = 0; i < presetBox().getNumItems(); ++i)
        {
            const auto text = presetBox().getItemText (i);
            const auto file = presetFolder.getChildFile (text + ".preset");
            // Item ids start at 1 in listing order, so id - 1 is the item's place when the box was
            // filled. A file that still exists but now has another place shows the listing
            // shifted.
            if (file.existsAsFile() && fresh.indexOf (file) != presetBox().getItemId (i) - 1)
                return text;
        }
        // Reached only if no remaining file moved; the failure is recorded and an empty name
        // returned.
        ADD_FAILURE() << "every listed preset kept its place";
        return {};
    }

    // Replaces every preset with new ones: each item's file is gone.
    void replaceEveryPreset()
    {
        // Every file the manager lists is removed before the new ones are written, so no item's
        // file remains.
        for (const auto& file : PresetManager::listPresets())
            file.deleteFile();
        for (const auto& name : { "Five", "Six", "Seven", "Eight" })
            writePreset (name, {}, 9000.0f);
    }
};

TEST_F (PresetBarStaleListing, PickingLoadsTheFileTheItemShowed)
{
    openOnFourPresets();
    const auto moved = shiftTheListing();

    // Picking by the item must load the moved preset's own file, whose cutoff cutoffOf gives, not
    // the file now at its old place.
    pickPreset (moved);

    EXPECT_EQ (processor.getPresetManager().getCurrentPresetName(), moved);
    EXPECT_NEAR (cutoff(), cutoffOf (moved), 1.0f);
}

TEST_F (PresetBarStaleListing, DeleteDeletesTheFileTheItemShowed)
{
    openOnFourPresets();
    const auto moved = shiftTheListing();
    pickPreset (moved);
    const auto before = presetFiles();

    clickDelete();
    ASSERT_TRUE (questions->confirmation.has_value());
    EXPECT_EQ (questions->confirmation->getMessage(), "Are you sure you want to delete \"" + moved + "\"?");
    questions->answerConfirmation (1);

    // Only the moved preset's file may go; all others, including its neighbours in the fresh
    // listing, stay.
    auto expected = before;
    expected.removeString (moved + ".preset");
    EXPECT_EQ (presetFiles(), expected);
}

TEST_F (PresetBarStaleListing, PickingAVanishedPresetOnlyRefreshesTheBox)
{
    openOnFourPresets();
    setCutoff (123.0f);
    replaceEveryPreset();
    const auto nameBefore = processor.getPresetManager().getCurrentPresetName();

    pickPreset ("Two");

    // The picked item's file is gone, so the cutoff and current name stay. The box is refilled
    // from the folder and compared after sorting, since the scan order is not fixed.
    EXPECT_NEAR (cutoff(), 123.0f, 0.5f);
    EXPECT_EQ (processor.getPresetManager().getCurrentPresetName(), nameBefore);
    auto items = presetItems();
    items.sort (false);
    EXPECT_EQ (items, juce::StringArray ({ "Eight", "Five", "Seven", "Six" }));
}

TEST_F (PresetBarStaleListing, DeletingAVanishedPresetOnlyRefreshesTheBox)
{
    openOnFourPresets();
    pickPreset ("Two");
    replaceEveryPreset();

    clickDelete();

    // The selected item's file no longer exists, so no question is asked, no file is deleted, and
    // the stale item leaves the box.
    EXPECT_FALSE (questions->confirmation.has_value());
    EXPECT_EQ (presetFiles(), juce::StringArray ({ "Eight.preset", "Five.preset", "Seven.preset", "Six.preset" }));
    EXPECT_FALSE (presetItems().contains ("Two"));
}
