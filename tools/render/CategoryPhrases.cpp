/*
 * Builds MIDI test phrases. Each generator lays notes on a beat grid through addNote, which
 * converts beats to seconds at 120 BPM. create maps a category to its phrase through two parallel
 * arrays, builds that phrase, and pairs each note-on with its note-off before returning it. Names
 * that are neither a phrase nor a category give nothing.
 */
#include "CategoryPhrases.h"

namespace
{
    constexpr double secondsPerBeat = 0.5; // 120 BPM

    void addNote (juce::MidiMessageSequence& sequence, int note, double startBeat, double lengthBeats, float velocity)
    {
        // Channel 1, with velocity as a 0 to 1 float. A note at beat 2 lasting 0.5 beats starts at
        // 1.0 s and stops at 1.25 s.
        sequence.addEvent (juce::MidiMessage::noteOn (1, note, velocity), startBeat * secondsPerBeat);
        sequence.addEvent (juce::MidiMessage::noteOff (1, note), (startBeat + lengthBeats) * secondsPerBeat);
    }

    // Three four-note chords of two bars each, then one held for a bar.
    juce::MidiMessageSequence chords()
    {
        juce::MidiMessageSequence sequence;
        // Four voicings, one every 4 beats. Each is held 3.6 beats, leaving a 0.4-beat gap, so the
        // last chord ends at beat 15.6 (7.8 s).
        const int voicings[][4] = { { 48, 55, 60, 64 }, { 45, 52, 57, 60 }, { 41, 48, 57, 60 }, { 43, 50, 55, 59 } };
        double beat = 0.0;
        for (const auto& chord : voicings)
        {
            for (int note : chord)
                addNote (sequence, note, beat, 3.6, 0.8f);
            beat += 4.0;
        }
        return sequence;
    }

    // Eighth notes and a few longer ones around C1 to C2.
    juce::MidiMessageSequence bass()
    {
        juce::MidiMessageSequence sequence;
        // Sixteen notes 0.5 beats apart and 0.4 long fill 8 beats. The closing C starts at beat 8
        // and lasts 2, so the phrase ends at 5 s.
        const int line[] = { 36, 36, 48, 36, 39, 41, 36, 43, 36, 36, 48, 36, 46, 43, 41, 39 };
        double beat = 0.0;
        for (int note : line)
        {
            addNote (sequence, note, beat, 0.4, 0.85f);
            beat += 0.5;
        }
        addNote (sequence, 36, beat, 2.0, 0.85f);
        return sequence;
    }

    // A line around C4 to C5 whose notes overlap slightly, so mono and legato sounds glide.
    juce::MidiMessageSequence melody()
    {
        juce::MidiMessageSequence sequence;
        const struct { int note; double beats; } line[] = { { 60, 1.0 }, { 63, 0.5 }, { 65, 0.5 }, { 67, 1.5 },
                                                            { 70, 0.5 }, { 72, 2.0 }, { 70, 0.5 }, { 67, 0.5 },
                                                            { 65, 1.0 }, { 63, 1.0 }, { 60, 3.0 } };
        double beat = 0.0;
        for (const auto& step : line)
        {
            // Each note outlasts its step by 0.1 beat. The first C ends at beat 1.1 while the next
            // note starts at 1.0. The final C starts at beat 9 and ends at 12.1.
            addNote (sequence, step.note, beat, step.beats + 0.1, 0.8f);
            beat += step.beats;
        }
        return sequence;
    }

    // Single notes, each held briefly and left to ring, from low to high.
    juce::MidiMessageSequence hits()
    {
        juce::MidiMessageSequence sequence;
        const int notes[] = { 48, 55, 60, 67, 72 };
        double beat = 0.0;
        for (int note : notes)
        {
            // Notes start every 2 beats and are held 0.5, leaving 1.5 beats to ring; the last
            // starts at beat 8.
            addNote (sequence, note, beat, 0.5, 0.9f);
            beat += 2.0;
        }
        return sequence;
    }

    // Sixteenth notes up and down a minor seventh chord for four bars.
    juce::MidiMessageSequence arpeggio()
    {
        juce::MidiMessageSequence sequence;
        const int pattern[] = { 48, 51, 55, 58, 60, 58, 55, 51 };
        double beat = 0.0;
        for (int bar = 0; bar < 4; ++bar)
            for (int step = 0; step < 16; ++step)
            {
                // There are 64 sixteenths in all, and the 8-note pattern plays twice per bar. In
                // the third bar (index 2) every note is raised 5 semitones. Steps 0, 4, 8 and 12
                // fall on the beat and get velocity 0.9.
                addNote (sequence, pattern[step % 8] + (bar == 2 ? 5 : 0), beat, 0.2, step % 4 == 0 ? 0.9f : 0.7f);
                beat += 0.25;
            }
        return sequence;
    }

    // Two bars of a drum pattern on one key (C2): eighths with a few sixteenths, accents on the beat.
    juce::MidiMessageSequence beat()
    {
        juce::MidiMessageSequence sequence;
        // Steps 0, 4, 8 and 12 land on beats and take the accent. In the second bar, step 7 falls
        // at beat 5.75.
        const int steps[] = { 0, 2, 4, 6, 7, 8, 10, 12, 14, 15 }; // sixteenths of a bar
        for (int bar = 0; bar < 2; ++bar)
            for (int step : steps)
                addNote (sequence, 36, bar * 4.0 + step * 0.25, 0.2, step % 4 == 0 ? 0.9f : 0.65f);
        return sequence;
    }
}

namespace CategoryPhrases
{
    namespace
    {
        const juce::StringArray phraseNames { "chords", "bass", "melody", "hits", "arpeggio", "beat" };
        const juce::StringArray categories { "Bass", "Lead", "Pad", "Keys", "Pluck", "Brass", "FX", "Sequence", "Drums" };
        // Matched to categories by index (Bass to bass, Drums to beat), so reordering one array
        // means reordering the other.
        const juce::StringArray phraseOfCategory { "bass", "melody", "chords", "chords", "hits", "chords", "hits",
                                                   "arpeggio", "beat" };
    }

    juce::StringArray names()
    {
        auto all = phraseNames;
        all.addArray (categories);
        return all;
    }

    juce::String forCategory (const juce::String& category)
    {
        const int index = categories.indexOf (category);
        // An unknown category falls back to "chords".
        return index >= 0 ? phraseOfCategory[index] : juce::String ("chords");
    }

    std::optional<juce::MidiMessageSequence> create (const juce::String& nameOrCategory)
    {
        // Matching is case-sensitive, so "Bass" maps through its category while "bass" passes
        // through as a phrase name.
        const auto name = categories.contains (nameOrCategory) ? forCategory (nameOrCategory) : nameOrCategory;
        juce::MidiMessageSequence sequence;
        if (name == "chords")        sequence = chords();
        else if (name == "bass")     sequence = bass();
        else if (name == "melody")   sequence = melody();
        else if (name == "hits")     sequence = hits();
        else if (name == "arpeggio") sequence = arpeggio();
        else if (name == "beat")     sequence = beat();
        else return std::nullopt;

        // Links each note-on to its note-off in the sequence.
        sequence.updateMatchedPairs();
        return sequence;
    }
}
