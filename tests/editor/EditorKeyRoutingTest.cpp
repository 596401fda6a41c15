#include "ChildLookup.h"
#include "KnobLookup.h"
#include "editor/EditorRig.h"
#include "support/CaseName.h"
#include "support/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <vector>

// The editor in a window, with the keyboard focus where the window system puts it, and keys and
// clicks delivered through the window as a user's are.
class EditorKeyRouting : public EditorRig
{
protected:
    EditorKeyRouting()
    {
        openEditor();
        window.show (*editor, editor->getWidth(), editor->getHeight());
        editor->timerCallback(); // hands the keyboard tab the focus once the window shows
    }

    juce::TabbedComponent& tabs (const char* id) { return child<juce::TabbedComponent> (id); }

    juce::Component& lowerTab (int index) { return *tabs ("lowerTabs").getTabContentComponent (index); }

    void clickTab (const char* tabsId, int index)
    {
        window.click (*tabs (tabsId).getTabbedButtonBar().getTabButton (index));
        ASSERT_EQ (tabs (tabsId).getCurrentTabIndex(), index);
    }

    bool type (juce::juce_wchar character)
    {
        return window.pressKey (juce::KeyPress ((int) juce::CharacterFunctions::toUpperCase (character), {}, character));
    }

    std::vector<int> soundingNotes()
    {
        std::vector<int> notes;
        for (int note = 0; note < 128; ++note)
            if (processor.keyboardState.isNoteOn (1, note))
                notes.push_back (note);
        return notes;
    }

    HeadlessWindow window;
};

struct KeyRoutingCase
{
    std::string name;
    int lowerTab;
    int mainTab;
    // The control clicked before typing: a path below the lower tab's content, or "param:" and
    // the parameter of a modulatable knob anywhere in the editor; empty for none.
    juce::String clicked;
};

class EditorKeyRoutingFrom : public EditorKeyRouting,
                             public ::testing::WithParamInterface<KeyRoutingCase>
{
protected:
    juce::Component& clickedControl()
    {
        const auto& path = GetParam().clicked;
        if (path.startsWith ("param:"))
            return knobOf (*editor, path.fromFirstOccurrenceOf (":", false, false));
        return findChild<juce::Component> (lowerTab (GetParam().lowerTab), path);
    }
};

TEST_P (EditorKeyRoutingFrom, LetterKeysPlayAtTheKeyboardTabsOctaveWhereverTheFocusIs)
{
    const auto& c = GetParam();
    clickTab ("mainTabs", c.mainTab);
    clickTab ("lowerTabs", c.lowerTab);
    if (c.clicked.isNotEmpty())
        window.click (clickedControl());
    ASSERT_EQ (soundingNotes(), std::vector<int> {}) << "a click left a note sounding";

    EXPECT_TRUE (type ('a'));
    EXPECT_EQ (soundingNotes(), std::vector<int> { 48 });

    // The octave keys work from here too, and move the same octave the keyboard tab plays in.
    EXPECT_TRUE (type ('x'));
    EXPECT_TRUE (type ('d'));
    EXPECT_EQ (soundingNotes(), (std::vector<int> { 48, 64 }));
    EXPECT_EQ (child<juce::TabbedComponent> ("lowerTabs").getCurrentTabIndex(), c.lowerTab);
}

INSTANTIATE_TEST_SUITE_P (Focus, EditorKeyRoutingFrom, ::testing::Values (
    KeyRoutingCase { "KeyboardTab", 0, 0, "" },
    KeyRoutingCase { "OnScreenKeyboardClicked", 0, 0, "keyboard" },
    KeyRoutingCase { "GlideKnobClicked", 0, 0, "glideKnob" },
    KeyRoutingCase { "EnvelopesTabInFront", 1, 0, "" },
    KeyRoutingCase { "EnvelopeKnobClicked", 1, 0, "MODENV1/attackKnob" },
    KeyRoutingCase { "AdrSwitchClicked", 1, 0, "ENV/adrSwitch" },
    KeyRoutingCase { "LfosTabInFront", 2, 0, "" },
    KeyRoutingCase { "LfoKnobClicked", 2, 0, "param:LFO2_RATE_HZ" },
    KeyRoutingCase { "EngineKnobClicked", 2, 1, "param:E2_O1_LEVEL" },
    KeyRoutingCase { "FilterKnobClickedWithFxInFront", 1, 2, "param:AUX_SEND" }), CaseName());

TEST_F (EditorKeyRouting, SwitchingTabsLetsASoundingNoteEndOnItsOwn)
{
    ASSERT_TRUE (type ('a'));
    ASSERT_EQ (soundingNotes(), std::vector<int> { 48 });

    clickTab ("lowerTabs", 1);
    clickTab ("lowerTabs", 2);
    clickTab ("mainTabs", 2);
    EXPECT_EQ (soundingNotes(), std::vector<int> { 48 });

    // The note still ends after its 150 ms, from the keyboard tab's timer.
    auto& keyboardTab = dynamic_cast<KeyboardTabComponent&> (lowerTab (0));
    EXPECT_TRUE (keyboardTab.getNoteOffs().isTimerRunning());
    EXPECT_EQ (keyboardTab.getNoteOffs().getNumPending(), 1);
}

TEST_F (EditorKeyRouting, ATextFieldKeepsTheLettersTypedIntoIt)
{
    juce::TextEditor field;
    field.setBounds (10, 770, 200, 25);
    editor->addAndMakeVisible (field);
    window.click (field);
    ASSERT_TRUE (field.hasKeyboardFocus (false));

    EXPECT_TRUE (type ('a'));
    EXPECT_TRUE (type ('x'));
    EXPECT_EQ (field.getText(), "ax");
    EXPECT_EQ (soundingNotes(), std::vector<int> {});

    editor->removeChildComponent (&field);
}

TEST_F (EditorKeyRouting, KeysThatPlayNothingAreLeftToTheWindow)
{
    clickTab ("lowerTabs", 1);
    EXPECT_FALSE (type ('q'));
    EXPECT_FALSE (window.pressKey (juce::KeyPress (juce::KeyPress::F5Key)));
    EXPECT_EQ (soundingNotes(), std::vector<int> {});
}
