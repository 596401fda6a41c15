#include "editor/PresetBox.h"

namespace
{
    // The combo box's text label, its only child, which places the popup list and sizes its items.
    juce::Label* textLabelOf (juce::ComboBox& box)
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    }
}

void PresetBox::showPopup()
{
    auto* textLabel = textLabelOf (*this);
    if (textLabel == nullptr)
    {
        juce::ComboBox::showPopup();
        return;
    }

    // The same list the framework's combo box shows, ticked at the selection, except that the
    // choice comes back here whether or not it changes the selection.
    auto menu = *getRootMenu();
    for (juce::PopupMenu::MenuItemIterator iterator (menu, true); iterator.next();)
    {
        auto& item = iterator.getItem();
        if (item.itemID != 0)
            item.isTicked = item.itemID == getSelectedId();
    }

    if (menu.getNumItems() == 0)
        menu.addItem (1, getTextWhenNoChoicesAvailable(), false, false);

    auto& boxLookAndFeel = getLookAndFeel();
    menu.setLookAndFeel (&boxLookAndFeel);
    menu.showMenuAsync (boxLookAndFeel.getOptionsForComboBoxPopupMenu (*this, *textLabel),
                        juce::ModalCallbackFunction::forComponent<PresetBox> ([] (int result, PresetBox* box)
                        {
                            if (box != nullptr)
                                box->itemPicked (result);
                        }, this));
}

void PresetBox::itemPicked (int itemId)
{
    hidePopup();

    if (itemId == 0)
        return;

    if (itemId != getSelectedId())
        setSelectedId (itemId, juce::sendNotificationSync);
    else if (onChange != nullptr)
        onChange();
}
