/*
 * Checks the editor's fixed window from the outside: the bounds of its ten named children, the
 * names and colours of its two tab sets, the black background, and how the power switches, the
 * voice-mode box and the greying of engine panels follow their parameters. Each test opens the
 * editor through EditorRig and finds controls by component ID. Parameters are driven and read
 * through processor.parameters with the ParameterAccess helpers, so every check runs in both
 * directions: from control to parameter, and from parameter back to control.
 */
#include "editor/EditorRig.h"
#include "support/CaseName.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

using EditorShell = EditorRig;

namespace
{
    // One expected placement: a child's component ID and its bounds in the editor's own
    // coordinates.
    struct Slot
    {
        const char* componentId;
        juce::Rectangle<int> bounds;
    };
}

// The window size is asserted first, so the slot bounds below are never compared against a window
// of a different size.
TEST_F (EditorShell, LaysOutTheTenSlotsOfTheFixedWindow)
{
    openEditor();
    ASSERT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (0, 0, 1300, 800));
    EXPECT_FALSE (editor->isResizable());

    // The slots tile the window with 5 px margins. For example, the main tabs end at x 5 + 925 =
    // 930 and the filter section starts at 935. The bottom bar's 25 px row at y 770 ends at 795,
    // which is 5 px above the bottom edge at 800.
    const Slot slots[] = {
        { "spectrumAnalyzer", { 7, 7, 640, 66 } },   { "oscilloscope", { 653, 7, 640, 66 } },
        { "mainTabs", { 5, 85, 925, 298 } },         { "filterSection", { 935, 85, 360, 298 } },
        { "modStrip", { 5, 393, 1290, 90 } },        { "lowerTabs", { 5, 493, 1290, 267 } },
        { "presetBox", { 845, 770, 190, 25 } },      { "saveButton", { 1045, 770, 60, 25 } },
        { "deleteButton", { 1115, 770, 60, 25 } },   { "voiceModeBox", { 1185, 770, 110, 25 } },
    };
    for (const auto& slot : slots)
    {
        auto* component = editor->findChildWithID (slot.componentId);
        // ASSERT stops this case before a null component is used; streaming the ID names the
        // missing slot in the failure.
        ASSERT_NE (component, nullptr) << slot.componentId;
        EXPECT_EQ (component->getBounds(), slot.bounds) << slot.componentId;
        EXPECT_TRUE (component->isVisible()) << slot.componentId;
    }
}

TEST_F (EditorShell, TabsCarryTheirNamesAndColours)
{
    openEditor();
    // Expected contents of one tab set: its three tab names and the background colour of each tab,
    // in tab order.
    struct Tabs
    {
        const char* componentId;
        juce::StringArray names;
        juce::Colour colours[3];
    };
    // Both engine tabs share one colour; FX and all three lower tabs share the other.
    const juce::Colour engine (0xff181818), other (0xff555555);
    const Tabs tabSets[] = { { "mainTabs", { "Engine 1", "Engine 2", "FX" }, { engine, engine, other } },
                             { "lowerTabs", { "Keyboard", "Envelopes", "LFOs" }, { other, other, other } } };

    for (const auto& set : tabSets)
    {
        auto& tabs = child<juce::TabbedComponent> (set.componentId);
        EXPECT_EQ (tabs.getTabNames(), set.names) << set.componentId;
        EXPECT_EQ (tabs.getTabbedButtonBar().getOrientation(), juce::TabbedButtonBar::TabsAtTop);
        EXPECT_EQ (tabs.getTabBarDepth(), 30);
        // Exactly three tabs are checked, matching the three names and colours given per set.
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (tabs.getTabBackgroundColour (i), set.colours[i]) << set.componentId << " " << i;
            EXPECT_NE (tabs.getTabContentComponent (i), nullptr);
        }
    }
}

TEST_F (EditorShell, PaintsTheBackgroundBlack)
{
    openEditor();
    // The image starts cleared to transparent, so a pixel reading opaque black proves the editor
    // painted it.
    juce::Image image (juce::Image::ARGB, 1300, 800, true);
    juce::Graphics g (image);
    editor->paintEntireComponent (g, false);

    // The empty left part of the bottom bar and the gap left of the filter column.
    EXPECT_EQ (image.getPixelAt (100, 785), juce::Colour (0xff000000));
    EXPECT_EQ (image.getPixelAt (932, 200), juce::Colour (0xff000000));
}

// One power-switch case: the name that CaseName turns into the test name, the main tab that holds
// the switch, and the ID of the parameter it drives.
struct PowerSwitchCase
{
    std::string name;
    int tabIndex;
    juce::String parameterId;
};

class EditorPowerSwitch : public EditorRig, public ::testing::WithParamInterface<PowerSwitchCase>
{
protected:
    // The switch is the extra component of a main tab's header button. Both lookups throw instead
    // of returning null, so a missing switch fails the test with a message.
    juce::ToggleButton& powerSwitch (int tabIndex)
    {
        auto* tabButton = child<juce::TabbedComponent> ("mainTabs").getTabbedButtonBar().getTabButton (tabIndex);
        if (tabButton == nullptr)
            throw std::runtime_error ("no tab button");
        auto* toggle = dynamic_cast<juce::ToggleButton*> (tabButton->getExtraComponent());
        if (toggle == nullptr)
            throw std::runtime_error ("no power switch in the tab header");
        return *toggle;
    }

    float raw (const juce::String& id) { return rawParameter (processor.parameters, id); }
    void setPlain (const juce::String& id, float value) { setPlainParameter (processor.parameters, id, value); }
};

TEST_P (EditorPowerSwitch, SwitchInTheTabHeaderAndParameterFollowEachOther)
{
    const auto& c = GetParam();
    openEditor();
    auto& toggle = powerSwitch (c.tabIndex);
    // 22 px wide, left of the title; the tab button gives it its own height.
    EXPECT_EQ (toggle.getWidth(), 22);
    EXPECT_LT (toggle.getX(), 10);
    EXPECT_EQ (toggle.getButtonText(), "");

    // Control to parameter: sendNotificationSync makes the change reach the parameter before the
    // check. Alternating the states guarantees that at least two of the steps are real changes,
    // whatever the starting state.
    for (const bool on : { false, true, false })
    {
        toggle.setToggleState (on, juce::sendNotificationSync);
        EXPECT_EQ (raw (c.parameterId), on ? 1.0f : 0.0f) << "switch " << on;
    }
    for (const bool on : { true, false, true })
    {
        setPlain (c.parameterId, on ? 1.0f : 0.0f); // a preset load or automation
        EXPECT_EQ (toggle.getToggleState(), on) << "parameter " << on;
    }
}

// One case per main tab; each case pairs the tab index with the parameter ID that its switch
// drives.
INSTANTIATE_TEST_SUITE_P (
    Tabs, EditorPowerSwitch,
    ::testing::Values (PowerSwitchCase { "Engine1", 0, "E1_ON" },
                       PowerSwitchCase { "Engine2", 1, "E2_ON" },
                       PowerSwitchCase { "Fx", 2, "FX_ON" }),
    CaseName());

TEST_F (EditorShell, VoiceModeBoxAndParameterFollowEachOther)
{
    openEditor();
    auto& box = child<juce::ComboBox> ("voiceModeBox");
    // Item IDs are index + 1, because a ComboBox treats ID 0 as no selection.
    const juce::StringArray items { "Mono", "Legato", "Poly 2", "Poly 4", "Poly 8", "Poly 16" };
    ASSERT_EQ (box.getNumItems(), items.size());
    for (int i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (box.getItemText (i), items[i]);
        EXPECT_EQ (box.getItemId (i), i + 1);
    }
    EXPECT_EQ (box.getJustificationType(), juce::Justification (juce::Justification::centred));

    // Parameter to box: a plain value i selects item i; for example, 5 shows "Poly 16".
    for (int index : { 5, 0, 3 })
    {
        setPlainParameter (processor.parameters, "POLY_MODE", (float) index);
        EXPECT_EQ (box.getText(), items[index]);
    }
    for (int index : { 0, 5, 1 })
    {
        // Box to parameter: selecting ID index + 1 writes index back; for example, ID 6 gives 5.
        box.setSelectedId (index + 1, juce::sendNotificationSync);
        EXPECT_EQ (rawParameter (processor.parameters, "POLY_MODE"), (float) index);
    }
}

TEST_F (EditorShell, TimerGreysOutThePanelOfASwitchedOffEngineOnly)
{
    openEditor();
    auto& tabs = child<juce::TabbedComponent> ("mainTabs");
    auto* engine1 = tabs.getTabContentComponent (0);
    auto* engine2 = tabs.getTabContentComponent (1);
    auto* fx = tabs.getTabContentComponent (2);
    auto setOn = [this] (const char* id, bool on) { setPlainParameter (processor.parameters, id, on ? 1.0f : 0.0f); };

    struct Step
    {
        bool engine1On, engine2On, fxOn;
    };
    // Each engine switched off on its own, FX switched on alone, then all switched on. The FX
    // panel must stay enabled in every step, whatever FX_ON holds.
    for (const auto& step : { Step { false, true, false }, Step { true, false, false }, Step { false, false, true },
                              Step { true, true, true } })
    {
        setOn ("E1_ON", step.engine1On);
        setOn ("E2_ON", step.engine2On);
        setOn ("FX_ON", step.fxOn);
        // The callback is called directly, so the greying is checked without waiting for a real
        // timer tick.
        editor->timerCallback();

        EXPECT_EQ (engine1->isEnabled(), step.engine1On);
        EXPECT_EQ (engine2->isEnabled(), step.engine2On);
        EXPECT_TRUE (fx->isEnabled());
        // The switches live in the tab headers and stay usable.
        EXPECT_TRUE (tabs.getTabbedButtonBar().getTabButton (0)->getExtraComponent()->isEnabled());
    }
}
