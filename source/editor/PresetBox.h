#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The preset bar's list of presets. A plain combo box tells only of a change of selection, so
// picking the preset that is already selected would do nothing; here every pick calls onChange,
// and picking the current preset again reloads it, dropping the edits made since.
class PresetBox : public juce::ComboBox
{
public:
    void showPopup() override;

    // What the popup list does with the item the user chose (0 when it was dismissed).
    void itemPicked (int itemId);
};
