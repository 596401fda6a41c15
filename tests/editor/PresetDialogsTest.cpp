/*
 * Checks the buttons of the two preset questions: the name dialog the editor builds for Save, and
 * the alert box the look and feel makes from the editor's delete options. Both tests find buttons
 * by their text. They expect command id 1 for the confirming button and 0 for Cancel, the answers
 * PresetBarTest feeds to the stored callbacks.
 */
#include "editor/EditorRig.h"
#include "support/HeadlessDisplay.h"

#include <gtest/gtest.h>

namespace
{
    // Searches only the window's direct children and returns the first text button whose label
    // matches exactly, or nullptr when none does.
    juce::TextButton* buttonOf (juce::AlertWindow& window, const juce::String& text)
    {
        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
                return button;
        return nullptr;
    }
}

TEST (PresetDialogs, NameDialogOffersTheNameAndAnswersOneForSaveAndZeroForCancel)
{
    ensureHeadlessDisplay();
    const auto dialog = PresetDialogs::createNameDialog ("Wobble");

    EXPECT_EQ (dialog->getName(), "Save Preset");
    EXPECT_EQ (dialog->getAlertType(), juce::MessageBoxIconType::NoIcon);
    auto* field = dialog->getTextEditor ("name");
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "Wobble");
    // A password character of 0 means the field shows its text as typed.
    EXPECT_EQ (field->getPasswordCharacter(), 0);

    ASSERT_EQ (dialog->getNumButtons(), 2);
    auto* save = buttonOf (*dialog, "Save");
    auto* cancel = buttonOf (*dialog, "Cancel");
    ASSERT_TRUE (save != nullptr && cancel != nullptr);
    EXPECT_EQ (save->getCommandID(), 1);
    EXPECT_EQ (cancel->getCommandID(), 0);
    // Return confirms and Escape cancels through the buttons' registered shortcuts.
    EXPECT_TRUE (save->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (cancel->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)));
}

using DeleteQuestion = EditorRig;

// The alert box the framework builds from the editor's question closes with 1 for "Delete":
// the value on which the editor deletes.
TEST_F (DeleteQuestion, FrameworksAlertBoxAnswersOneForDeleteAndZeroForCancel)
{
    ensureHeadlessDisplay();
    openEditor();
    const auto options = editor->deleteConfirmationFor (presetFolder.getChildFile ("Wobble.preset"));

    // Builds the box with the look-and-feel call, taking every argument from the options, so the
    // buttons are the ones a user would get.
    std::unique_ptr<juce::AlertWindow> box (editor->getLookAndFeel().createAlertWindow (
        options.getTitle(), options.getMessage(), options.getButtonText (0), options.getButtonText (1),
        options.getButtonText (2), options.getIconType(), options.getNumButtons(), options.getAssociatedComponent()));

    ASSERT_NE (box, nullptr);
    auto* remove = buttonOf (*box, "Delete");
    auto* cancel = buttonOf (*box, "Cancel");
    ASSERT_TRUE (remove != nullptr && cancel != nullptr);
    EXPECT_EQ (remove->getCommandID(), 1);
    EXPECT_EQ (cancel->getCommandID(), 0);
    EXPECT_EQ (options.getMessage(), "Are you sure you want to delete \"Wobble\"?");
}
