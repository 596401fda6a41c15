#pragma once

#include "PanelRig.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Moving the knob sets the parameter, and setting the parameter (as automation or a preset load
// does) moves the knob.
inline void expectKnobAndParameterFollowEachOther (juce::Slider& knob, PanelRig& rig, const juce::String& parameterId)
{
    const auto moved = rig.plainAt (parameterId, 0.25f);
    ASSERT_NE (moved, rig.get (parameterId)) << "pick a value away from the default";
    knob.setValue (moved, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rig.get (parameterId), moved);

    const auto automated = rig.plainAt (parameterId, 0.8f);
    rig.set (parameterId, automated);
    EXPECT_NEAR (knob.getValue(), automated, 1.0e-4 * (knob.getMaximum() - knob.getMinimum()));
}

// One item a choice box should list: its text and the choice index it stands for.
struct ChoiceItem
{
    const char* text;
    int choiceIndex;
};

// The box lists the choices in order, with item IDs from 1.
inline void expectItemsAreTheChoices (const juce::ComboBox& box, const std::vector<ChoiceItem>& items)
{
    ASSERT_EQ (box.getNumItems(), (int) items.size());
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        EXPECT_EQ (box.getItemText (i), items[(size_t) i].text);
        EXPECT_EQ (box.getItemId (i), items[(size_t) i].choiceIndex + 1);
    }
}

// Choosing an item sets the parameter's choice, and setting the choice (as automation or a preset
// load does) selects the item.
inline void expectSelectionAndChoiceFollowEachOther (juce::ComboBox& box, PanelRig& rig, const juce::String& parameterId,
                                                     const std::vector<ChoiceItem>& items)
{
    // Walk down so every step is a change, whatever the default.
    for (auto item = items.rbegin(); item != items.rend(); ++item)
    {
        box.setSelectedId (item->choiceIndex + 1, juce::sendNotificationSync);
        EXPECT_EQ ((int) rig.get (parameterId), item->choiceIndex) << item->text;
    }

    for (const auto& item : items)
    {
        rig.set (parameterId, (float) item.choiceIndex);
        EXPECT_EQ (box.getText(), item.text);
    }
}
