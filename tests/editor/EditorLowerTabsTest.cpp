/*
 * Tests the lower tabbed component. Tabs 0 to 2 hold the keyboard, envelope and LFO panels at
 * their area's size. Computer keys play notes through the processor once the window shows. A tab's
 * timers repaint nothing while another tab is in front. tabContent casts a tab's content and
 * throws on a mismatch. set writes a plain value through the processor's tree.
 */
#include "editor/EditorRig.h"

#include "parameters/PlainValue.h"
#include "support/CaseName.h"
#include "support/HeadlessWindow.h"
#include "support/TimerRound.h"

#include <gtest/gtest.h>

class EditorLowerTabs : public EditorRig
{
protected:
    juce::TabbedComponent& lowerTabs() { return child<juce::TabbedComponent> ("lowerTabs"); }

    template <typename T>
    T& tabContent (int index)
    {
        auto* content = dynamic_cast<T*> (lowerTabs().getTabContentComponent (index));
        if (content == nullptr)
            throw std::runtime_error ("the lower tab " + std::to_string (index) + " holds something else");
        return *content;
    }

    // The plain value is in the parameter's own units, for example 2.0 for MODENV1_A, not the
    // normalised 0 to 1.
    void set (const juce::String& id, float plainValue) { setPlainValue (*processor.parameters.getParameter (id), plainValue); }
};

TEST_F (EditorLowerTabs, HoldTheKeyboardEnvelopeAndLfoTabsAtTheSizeOfTheirArea)
{
    openEditor();
    const juce::Component* tabs[] = { &tabContent<KeyboardTabComponent> (0), &tabContent<EnvelopeTabComponent> (1),
                                      &tabContent<LfoTabComponent> (2) };
    for (auto* tab : tabs)
        EXPECT_EQ (tab->getBounds(), juce::Rectangle<int> (1, 30, 1288, 236));
}

TEST_F (EditorLowerTabs, ComputerKeyboardPlaysThroughTheProcessorOnceTheWindowShows)
{
    openEditor();
    HeadlessWindow window (*editor);
    // The timer callback hands the keyboard tab the focus only once the window is showing, so it
    // runs after the window exists.
    editor->timerCallback();

    auto& keyboardTab = tabContent<KeyboardTabComponent> (0);
    EXPECT_TRUE (keyboardTab.hasKeyboardFocus (false));

    // Sends the key straight to the keyboard tab; a true result means the key was taken, and 'k'
    // must sound note 60.
    EXPECT_TRUE (keyboardTab.keyPressed (juce::KeyPress ('K', {}, 'k')));
    EXPECT_TRUE (processor.keyboardState.isNoteOn (1, 60));
}

struct HiddenTabCase
{
    std::string name;
    int tabIndex;
    const char* parameterId;
    // The second value differs from the first, so each timer round follows a real change, for
    // example MODENV1_A going from 1 to 2.
    float firstValue, secondValue;
};

class EditorHiddenTab : public EditorLowerTabs,
                        public ::testing::WithParamInterface<HiddenTabCase>
{
};

// A change that a tab's timers would draw is drawn only while the tab is in front.
TEST_P (EditorHiddenTab, TimersOfATabBehindTheOthersDrawNothing)
{
    openEditor();
    HeadlessWindow window (*editor);
    auto& tab = *lowerTabs().getTabContentComponent (GetParam().tabIndex);
    auto repaintsAfterChange = [&] (float value)
    {
        set (GetParam().parameterId, value);
        // The count is reset after the parameter change, so only repaints from the timer round are
        // counted.
        window.resetRepaintCount();
        runTimerRound (tab);
        return window.getRepaintCount();
    };

    // Tab 0 is in front, so the tested tab is hidden while its timers run.
    lowerTabs().setCurrentTabIndex (0);
    EXPECT_EQ (repaintsAfterChange (GetParam().firstValue), 0);

    lowerTabs().setCurrentTabIndex (GetParam().tabIndex);
    EXPECT_GT (repaintsAfterChange (GetParam().secondValue), 0);
}

// EnvelopeGraph sits on tab 1 and LfoTrace on tab 2.
INSTANTIATE_TEST_SUITE_P (Tabs, EditorHiddenTab, ::testing::Values (
    HiddenTabCase { "EnvelopeGraph", 1, "MODENV1_A", 1.0f, 2.0f },
    HiddenTabCase { "LfoTrace", 2, "LFO2_UNIPOLAR", 1.0f, 0.0f }), CaseName());
