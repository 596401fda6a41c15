#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

// Short phrases at 120 BPM that show a sound the way its kind is played: held chords, a bass
// line, a melody with overlapping (legato) notes, single hits, a fast arpeggio and a drum beat.
// Time stamps are in seconds.
namespace CategoryPhrases
{
    // "chords", "bass", "melody", "hits", "arpeggio" or "beat", or a factory preset category
    // ("Bass", "Lead", "Pad", "Keys", "Pluck", "Brass", "FX", "Sequence", "Drums") for the phrase
    // that suits it; nothing for any other name.
    std::optional<juce::MidiMessageSequence> create (const juce::String& name);

    // The phrase names followed by the category names.
    juce::StringArray names();

    // The phrase that shows a sound of this category; "chords" for an unknown category.
    juce::String forCategory (const juce::String& category);
}
