#include "editor/KeyboardTabComponent.h"

#include "parameters/ParameterIds.h"
#include "parameters/ParameterLayout.h"

namespace
{
    // The letters that play notes, from the base octave's C upwards in semitones: the home row
    // for the white keys, the row above for the black keys.
    constexpr juce::juce_wchar noteKeys[] = { 'A', 'W', 'S', 'E', 'D', 'F', 'T', 'G', 'Y', 'H', 'U', 'J', 'K' };

    // The semitone an upper-case letter plays, or -1 when it plays none.
    int semitoneOfKey (juce::juce_wchar upperCaseCharacter)
    {
        for (int semitone = 0; semitone < (int) std::size (noteKeys); ++semitone)
            if (noteKeys[semitone] == upperCaseCharacter)
                return semitone;
        return -1;
    }
}

KeyboardTabComponent::KeyboardTabComponent (juce::AudioProcessorValueTreeState& tree, juce::MidiKeyboardState& state,
                                            DelayedNoteOffs::Clock noteClock)
    : parameters (tree),
      keyboardState (state),
      keyboard (state, juce::MidiKeyboardComponent::horizontalKeyboard),
      glide (tree, ParameterIds::glideTime, "Glide Time"),
      noteOffs (state, noteLengthMs, std::move (noteClock))
{
    keyboard.setComponentID ("keyboard");
    keyboard.setKeyWidth ((float) keyWidth);
    // The letter keys play through this tab alone, at its octave, even while the on-screen
    // keyboard (or one of its scroll buttons) has the focus: the keyboard's own letter mapping
    // would play an octave of its own and end its notes whenever the focus moves on, a tab
    // switch included.
    keyboard.clearKeyMappings();
    addAndMakeVisible (keyboard);

    addGlideControls();
    setWantsKeyboardFocus (true);
}

void KeyboardTabComponent::addGlideControls()
{
    glide.knob.setComponentID ("glideKnob");
    glide.caption.setComponentID ("glideCaption");
    glide.addTo (*this);

    glideModeBox.setComponentID ("glideModeBox");
    glideModeBox.addItemList (ParameterCatalogue::glideModeChoices, 1);
    glideModeBox.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (glideModeBox);
    glideModeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        parameters, ParameterIds::glideMode, glideModeBox);
}

void KeyboardTabComponent::resized()
{
    auto area = getLocalBounds().reduced (10);

    auto topRow = area.removeFromTop (70);
    glide.placeCaptionBelow (topRow.removeFromLeft (80), 20);
    topRow.removeFromLeft (20);
    glideModeBox.setBounds (topRow.removeFromLeft (120).withSizeKeepingCentre (120, 30));

    area.removeFromTop (10);
    keyboard.setBounds (area);
}

bool KeyboardTabComponent::keyPressed (const juce::KeyPress& key)
{
    const auto character = juce::CharacterFunctions::toUpperCase (key.getTextCharacter());

    if (character == 'Z' || character == 'X')
    {
        shiftOctave (character == 'Z' ? -1 : 1);
        return true;
    }

    const auto semitone = semitoneOfKey (character);
    if (semitone < 0)
        return false;

    playNote (semitone);
    return true;
}

void KeyboardTabComponent::shiftOctave (int step)
{
    octave = juce::jlimit (lowestOctave, highestOctave, octave + step);
}

void KeyboardTabComponent::playNote (int semitone)
{
    const auto note = semitone + octave * 12;
    keyboardState.noteOn (midiChannel, note, noteVelocity);
    // However long the key is held, the note lasts noteLengthMs; the timer ends it, so the
    // message thread never waits for it.
    noteOffs.schedule (midiChannel, note);
}
