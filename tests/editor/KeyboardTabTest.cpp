/*
 * Drives the keyboard tab with made-up key presses, a mouse press and direct timer ticks, and
 * checks its layout, octave stepping, note mapping and timed note-offs. The fixture listens to the
 * same MidiKeyboardState the tab plays into. Every note on and off therefore lands in events,
 * stamped with now, a clock the tab reads through the lambda it is given and the tests set by
 * hand. tickAt sets now before firing the note-off timer, so an off's recorded time is the tick at
 * which the tab ended the note.
 */
#include "ChildLookup.h"

#include "editor/KeyboardTabComponent.h"
#include "support/CaseName.h"
#include "support/HeadlessWindow.h"
#include "support/ParameterTreeHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // One recorded state callback. Equality compares every field exactly, velocity included, so
    // expected events must carry the same float the tab sends.
    struct NoteEvent
    {
        bool isOn;
        int channel;
        int note;
        float velocity;
        juce::uint32 time;

        bool operator== (const NoteEvent& other) const
        {
            return std::tie (isOn, channel, note, velocity, time)
                   == std::tie (other.isOn, other.channel, other.note, other.velocity, other.time);
        }
    };

    void PrintTo (const NoteEvent& e, std::ostream* os)
    {
        *os << (e.isOn ? "on" : "off") << " ch" << e.channel << " note " << e.note << " vel " << e.velocity << " at " << e.time;
    }

    // Expected events on MIDI channel 1: the tab is expected to play notes at velocity 0.8 and
    // release them at 0.
    NoteEvent on (int note, juce::uint32 time) { return { true, 1, note, 0.8f, time }; }
    NoteEvent off (int note, juce::uint32 time) { return { false, 1, note, 0.0f, time }; }

    // The key press the computer keyboard delivers for a typed character.
    juce::KeyPress typed (juce::juce_wchar character)
    {
        // The key code is the upper-case character and the text character is the one typed, so 'a'
        // and 'A' share a key code and differ only in text.
        return juce::KeyPress ((int) juce::CharacterFunctions::toUpperCase (character), {}, character);
    }
}

// The tab on a keyboard state that records every note with the time of a clock the test moves.
class KeyboardTab : public ::testing::Test,
                    private juce::MidiKeyboardState::Listener
{
protected:
    KeyboardTab()
    {
        // Registered before any test types, so no note the tab plays goes unrecorded.
        state.addListener (this);
        // The size the editor gives the tab; the layout test's numbers follow from it.
        tab->setSize (1288, 236);
    }

    // The destructor body runs before the members are destroyed, so a tab still alive here ends
    // its notes after the listener is gone, and those offs are not recorded.
    ~KeyboardTab() override { state.removeListener (this); }

    bool type (const juce::String& characters)
    {
        // keyPressed is called on the left of the &&, so every character is pressed even after one
        // is refused; the result is true only if all were consumed.
        bool allConsumed = true;
        for (auto character : characters)
            allConsumed = tab->keyPressed (typed (character)) && allConsumed;
        return allConsumed;
    }

    // Moves the clock on and lets the note-off timer tick once.
    void tickAt (juce::uint32 time)
    {
        now = time;
        // Calling the timer callback directly fires exactly one tick without a message loop.
        tab->getNoteOffs().timerCallback();
    }

    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        // Stamped with the fixture clock rather than real time, so tests can predict each event's
        // time.
        events.push_back ({ true, channel, note, velocity, now });
    }

    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override
    {
        events.push_back ({ false, channel, note, velocity, now });
    }

    ParameterTreeHost host;
    juce::MidiKeyboardState state;
    // The start time that every expected event in the default case uses; the wrap test overrides
    // it.
    juce::uint32 now = 5000;
    std::vector<NoteEvent> events;
    // Declared after host, state and now, which it uses when constructed, and held by pointer so a
    // test can destroy it early.
    std::unique_ptr<KeyboardTabComponent> tab = std::make_unique<KeyboardTabComponent> (host.parameters, state,
                                                                                        [this] { return now; });
};

TEST_F (KeyboardTab, LaysOutGlideControlsAboveTheKeyboard)
{
    // The keyboard spans 1288 minus 10 on each side, which is 1268, and its height is 236 minus
    // its top of 90 minus 10 at the bottom, which is 136.
    const std::pair<const char*, juce::Rectangle<int>> expected[] = {
        { "glideKnob", { 10, 10, 80, 50 } },
        { "glideCaption", { 10, 60, 80, 20 } },
        { "glideModeBox", { 110, 30, 120, 30 } },
        { "keyboard", { 10, 90, 1268, 136 } },
    };
    for (const auto& [id, bounds] : expected)
    {
        auto& child = findChild<juce::Component> (*tab, id);
        EXPECT_EQ (child.getBounds(), bounds) << id;
        EXPECT_TRUE (child.isVisible()) << id;
    }
}

TEST_F (KeyboardTab, ShowsItsControlsAsTheUserSeesThem)
{
    auto& keyboard = findChild<juce::MidiKeyboardComponent> (*tab, "keyboard");
    EXPECT_EQ (keyboard.getKeyWidth(), 40.0f);
    EXPECT_EQ (keyboard.getOrientation(), juce::MidiKeyboardComponent::horizontalKeyboard);

    EXPECT_EQ (findChild<juce::Label> (*tab, "glideCaption").getText(), "Glide Time");
    auto& box = findChild<juce::ComboBox> (*tab, "glideModeBox");
    ASSERT_EQ (box.getNumItems(), 2);
    EXPECT_EQ (box.getItemText (0), "Always");
    EXPECT_EQ (box.getItemId (0), 1);
    EXPECT_EQ (box.getItemText (1), "Legato Only");
    EXPECT_EQ (box.getItemId (1), 2);

    auto& knob = findChild<juce::Slider> (*tab, "glideKnob");
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_TRUE (tab->getWantsKeyboardFocus());
}

TEST_F (KeyboardTab, ClickingAKeyOfTheKeyboardPlaysItThroughTheState)
{
    // Puts the tab in a headless window before the mouse press.
    HeadlessWindow window (*tab);
    auto& keyboard = findChild<juce::MidiKeyboardComponent> (*tab, "keyboard");
    // Five pixels into key 60 and five above the keyboard's bottom edge; the assert confirms this
    // point hits note 60 and not a neighbouring key.
    const juce::Point<float> position (keyboard.getKeyStartPosition (60) + 5.0f, (float) keyboard.getHeight() - 5.0f);
    ASSERT_EQ (keyboard.getNoteAndVelocityAtPosition (position).note, 60);

    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto time = juce::Time::getCurrentTime();
    const juce::MouseEvent press (source, position, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &keyboard, &keyboard, time, position, time, 1, false);
    // Delivered straight to the keyboard component rather than through the window's event
    // dispatch.
    keyboard.mouseDown (press);

    EXPECT_TRUE (state.isNoteOn (1, 60));
}

struct OctaveCase
{
    std::string name;
    juce::String keys;
    int octave;
};

class KeyboardTabOctave : public KeyboardTab,
                          public ::testing::WithParamInterface<OctaveCase>
{
};

TEST_P (KeyboardTabOctave, ZAndXMoveTheOctaveWithinOneToSix)
{
    EXPECT_TRUE (type (GetParam().keys));
    EXPECT_EQ (tab->getOctave(), GetParam().octave);
    EXPECT_TRUE (events.empty());
}

// From 4, X raises and Z lowers the octave, upper and lower case alike, clamped to 1 through 6;
// octave keys play no note.
INSTANTIATE_TEST_SUITE_P (Keys, KeyboardTabOctave, ::testing::Values (
    OctaveCase { "StartsAtFour", "", 4 },
    OctaveCase { "FiveUpsReachSix", "XXXXX", 6 },
    OctaveCase { "MoreUpsStayAtSix", "xxxxxxxx", 6 },
    OctaveCase { "DownsStopAtOne", "zzzzzzz", 1 },
    OctaveCase { "DownAfterStoppingAtSix", "XXXXXXXXZ", 5 },
    OctaveCase { "UpAfterStoppingAtOne", "ZZZZZZZx", 2 }), CaseName());

struct NoteCase
{
    std::string name;
    juce::String octaveKeys;
    juce::juce_wchar key;
    int note;
};

class KeyboardTabNote : public KeyboardTab,
                        public ::testing::WithParamInterface<NoteCase>
{
};

TEST_P (KeyboardTabNote, PlaysTheSemitoneOfTheKeyAboveTheOctave)
{
    // The result of the octave keys is not checked here; the octave tests cover it.
    type (GetParam().octaveKeys);
    EXPECT_TRUE (tab->keyPressed (typed (GetParam().key)));
    EXPECT_EQ (events, (std::vector<NoteEvent> { on (GetParam().note, now) }));
}

// The note is the octave times 12 plus the key's semitone: 'a' at octave 4 gives 48 and 'j' gives
// 59. 'k' sits twelve semitones up, giving 24 at octave 1 and 84 at octave 6. Five downs clamp at
// octave 1, so 'a' gives 12.
INSTANTIATE_TEST_SUITE_P (Keys, KeyboardTabNote, ::testing::Values (
    NoteCase { "AAtTheStart", "", 'a', 48 },
    NoteCase { "UpperCaseW", "", 'W', 49 },
    NoteCase { "JAtTheStart", "", 'j', 59 },
    NoteCase { "KAtOctaveOne", "zzz", 'k', 24 },
    NoteCase { "KAtOctaveSix", "xx", 'K', 84 },
    NoteCase { "AAtOctaveOne", "ZZZZZ", 'a', 12 }), CaseName());

TEST_F (KeyboardTab, EndsEachNoteFromTheTimerAbout150MillisecondsAfterItStarted)
{
    // At octave 4, 'a' is note 48 and 'd' is note 52.
    ASSERT_TRUE (type ("a"));
    // The key press returned with the note still sounding: nothing waited for its end.
    EXPECT_TRUE (state.isNoteOn (1, 48));
    EXPECT_TRUE (tab->getNoteOffs().isTimerRunning());

    now = 5100;
    ASSERT_TRUE (type ("d"));

    // A note ends once 150 ms have passed: 5149 is too early for 48 and 5150 ends it, while 52
    // started at 5100 and lasts until 5250.
    tickAt (5149);
    tickAt (5150);
    tickAt (5249);
    EXPECT_TRUE (state.isNoteOn (1, 52));
    tickAt (5250);

    EXPECT_EQ (events, (std::vector<NoteEvent> { on (48, 5000), on (52, 5100), off (48, 5150), off (52, 5250) }));
    // With no note left waiting, the timer has stopped itself.
    EXPECT_FALSE (tab->getNoteOffs().isTimerRunning());
}

TEST_F (KeyboardTab, EndsNotesAcrossTheWrapOfTheMillisecondCounter)
{
    // Note 50 starts 50 ms before the 32-bit counter wraps. 150 ms later the counter reads
    // 0xffffffff - 50 + 150 wrapped, which is 99, so the elapsed time has to be taken with
    // unsigned wrap-around for the off to come at 99.
    now = 0xffffffffu - 50;
    type ("s");
    tickAt (98);
    tickAt (99);

    EXPECT_EQ (events, (std::vector<NoteEvent> { on (50, 0xffffffffu - 50), off (50, 99) }));
}

TEST_F (KeyboardTab, ClosingTheTabEndsTheNotesStillPlaying)
{
    // 'a' is 48 and 'h' is 57; neither has reached its 150 ms end.
    type ("ah");
    // Destroying the tab ends both notes at once, at the clock's unchanged 5000.
    tab.reset();

    EXPECT_EQ (events, (std::vector<NoteEvent> { on (48, 5000), on (57, 5000), off (48, 5000), off (57, 5000) }));
}

TEST_F (KeyboardTab, LeavesEveryOtherKeyToTheRestOfTheWindow)
{
    // Letters outside the note and octave keys, digits, punctuation, space and special keys must
    // all be refused, so the rest of the window can handle them.
    const juce::KeyPress others[] = { typed ('q'), typed ('B'), typed ('1'), typed (' '), typed (';'),
                                      juce::KeyPress (juce::KeyPress::F1Key), juce::KeyPress (juce::KeyPress::returnKey),
                                      juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::leftKey) };
    for (const auto& key : others)
        EXPECT_FALSE (tab->keyPressed (key)) << key.getTextDescription();

    EXPECT_TRUE (events.empty());
    EXPECT_EQ (tab->getOctave(), 4);
}
