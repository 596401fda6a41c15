#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

// Reads a standard MIDI file into one sequence with time stamps in seconds. All tracks are
// merged; tempo changes anywhere in the file are honoured.
class MidiSequenceLoader
{
public:
    // On failure returns nothing and sets error to a one-line description.
    static std::optional<juce::MidiMessageSequence> load (const juce::File& file, juce::String& error);
};
