#pragma once

#include "editor/DelayedNoteOffs.h"
#include "editor/KnobWithCaption.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

// The "Keyboard" tab: glide time and glide mode, and an on-screen keyboard that plays through
// the processor's keyboard state. Letter keys play short notes: A W S E D F T G Y H U J K are
// the semitones of one octave from the base octave, Z and X move the base octave down and up.
// The tab answers the keys it is sent while it has the focus; the editor sends it the keys
// typed anywhere else in the window.
class KeyboardTabComponent : public juce::Component
{
public:
    static constexpr int keyWidth = 40;
    static constexpr int lowestOctave = 1;
    static constexpr int highestOctave = 6;
    static constexpr int initialOctave = 4;
    static constexpr int midiChannel = 1;
    static constexpr float noteVelocity = 0.8f;
    static constexpr int noteLengthMs = 150;

    // noteClock times the computer-keyboard notes (the system's millisecond counter when empty).
    KeyboardTabComponent (juce::AudioProcessorValueTreeState& tree, juce::MidiKeyboardState& state,
                          DelayedNoteOffs::Clock noteClock = {});

    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

    int getOctave() const noexcept { return octave; }

    // Ends the notes played from the computer keyboard when their time is up.
    DelayedNoteOffs& getNoteOffs() noexcept { return noteOffs; }

private:
    void addGlideControls();
    void shiftOctave (int step);
    void playNote (int semitone);

    juce::AudioProcessorValueTreeState& parameters;
    juce::MidiKeyboardState& keyboardState;

    juce::MidiKeyboardComponent keyboard;
    PlainLabelledKnob glide;
    juce::ComboBox glideModeBox;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> glideModeAttachment;

    int octave = initialOctave;
    DelayedNoteOffs noteOffs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardTabComponent)
};
