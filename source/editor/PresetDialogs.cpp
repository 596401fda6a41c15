/*
 * Builds the save-name alert window and shows it modally, or hands a confirmation to the
 * framework's asynchronous message box. Both answer only through the caller's callback, once the
 * window closes.
 */
#include "editor/PresetDialogs.h"

std::unique_ptr<juce::AlertWindow> PresetDialogs::createNameDialog (const juce::String& initialName)
{
    auto dialog = std::make_unique<juce::AlertWindow> ("Save Preset",
                                                       "Enter a name (use / for category, e.g. Bass/Wobble):",
                                                       juce::MessageBoxIconType::NoIcon,
                                                       nullptr);
    // The field is registered under nameFieldId so the callback can read it back; false keeps its
    // text unmasked.
    dialog->addTextEditor (nameFieldId, initialName, {}, false);
    // Return and Escape give the same results as clicking the buttons.
    dialog->addButton ("Save", saveResult, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", cancelResult, juce::KeyPress (juce::KeyPress::escapeKey));
    return dialog;
}

void PresetDialogs::askForPresetName (const juce::String& initialName,
                                      std::function<void (int, const juce::String&)> onClosed)
{
    // The modal manager deletes the dialog once it is dismissed, after calling the callback.
    auto* dialog = createNameDialog (initialName).release();
    // The final true asks the modal manager to delete the dialog. The raw pointer in the callback
    // still works because that deletion comes after the callback.
    dialog->enterModalState (true,
                             juce::ModalCallbackFunction::create ([dialog, onClosed = std::move (onClosed)] (int result)
                             {
                                 onClosed (result, dialog->getTextEditorContents (nameFieldId));
                             }),
                             true);
}

void PresetDialogs::askToConfirm (const juce::MessageBoxOptions& options, std::function<void (int)> onClosed)
{
    // Forwarded unchanged, so a test subclass can override it and answer without showing a window.
    juce::AlertWindow::showAsync (options, std::move (onClosed));
}
