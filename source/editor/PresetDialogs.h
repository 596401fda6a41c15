#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The two questions the preset bar asks the user, each answered through a callback once the
// dialog closes. The editor puts them on screen through this class; a test derives from it to
// answer in the user's place.
class PresetDialogs
{
public:
    static constexpr int saveResult = 1;
    static constexpr int cancelResult = 0;

    virtual ~PresetDialogs() = default;

    // Shows the "Save Preset" dialog with its name field holding initialName. onClosed receives
    // saveResult and the field's text for "Save" (or Return), cancelResult for "Cancel" (or Escape).
    virtual void askForPresetName (const juce::String& initialName,
                                   std::function<void (int result, const juce::String& enteredName)> onClosed);

    // Shows the message box the options describe. With two buttons, the framework's own alert
    // box closes with 1 for the first and 0 for the second.
    virtual void askToConfirm (const juce::MessageBoxOptions& options, std::function<void (int result)> onClosed);

    // The "Save Preset" dialog, built but not shown.
    static std::unique_ptr<juce::AlertWindow> createNameDialog (const juce::String& initialName);

    static constexpr const char* nameFieldId = "name";
};
