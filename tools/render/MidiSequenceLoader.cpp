#include "MidiSequenceLoader.h"

// Checks that the file exists and opens before parsing, so each failure gets its own message. On
// success it returns every track merged, with times in seconds.
std::optional<juce::MidiMessageSequence> MidiSequenceLoader::load (const juce::File& file, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "MIDI file not found: " + file.getFullPathName();
        return std::nullopt;
    }

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
    {
        error = "cannot read MIDI file " + file.getFullPathName() + ": " + stream.getStatus().getErrorMessage();
        return std::nullopt;
    }

    juce::MidiFile midiFile;
    // Passing true makes JUCE add note-offs for unterminated notes. A file with no tracks counts
    // as invalid.
    if (! midiFile.readFrom (stream, true) || midiFile.getNumTracks() == 0)
    {
        error = "not a MIDI file: " + file.getFullPathName();
        return std::nullopt;
    }

    // Converts using the file's tempo events, so the tracks merged below share one time base in
    // seconds.
    midiFile.convertTimestampTicksToSeconds();

    juce::MidiMessageSequence merged;
    for (int track = 0; track < midiFile.getNumTracks(); ++track)
        merged.addSequence (*midiFile.getTrack (track), 0.0);

    // Relinks note-ons to their note-offs within the merged sequence.
    merged.updateMatchedPairs();
    return merged;
}
