#include "DemoPhrase.h"

namespace
{
    constexpr double secondsPerBeat = 0.5; // 120 BPM

    void addNote (juce::MidiMessageSequence& sequence, int note, double startBeat, double lengthBeats, float velocity)
    {
        sequence.addEvent (juce::MidiMessage::noteOn (1, note, velocity), startBeat * secondsPerBeat);
        sequence.addEvent (juce::MidiMessage::noteOff (1, note), (startBeat + lengthBeats) * secondsPerBeat);
    }

    void addChord (juce::MidiMessageSequence& sequence, std::initializer_list<int> notes, double startBeat,
                   double lengthBeats, float velocity)
    {
        for (int note : notes)
            addNote (sequence, note, startBeat, lengthBeats, velocity);
    }
}

juce::MidiMessageSequence createDemoPhrase()
{
    juce::MidiMessageSequence sequence;

    // Bars 1-2: Cmaj7, Am7, Fmaj7, G7, two beats each.
    addChord (sequence, { 48, 55, 59, 64 }, 0.0, 1.8, 0.8f);
    addChord (sequence, { 45, 55, 60, 64 }, 2.0, 1.8, 0.7f);
    addChord (sequence, { 41, 57, 60, 64 }, 4.0, 1.8, 0.75f);
    addChord (sequence, { 43, 53, 59, 62 }, 6.0, 1.8, 0.8f);

    // Bars 3-4: a legato line, each note overlapping the next, over a held low C.
    addNote (sequence, 36, 8.0, 7.5, 0.6f);
    const int line[] = { 67, 69, 71, 72, 74, 72, 71, 67, 69, 64, 65, 67 };
    double beat = 8.0;
    for (int note : line)
    {
        addNote (sequence, note, beat, 0.6, 0.7f);
        beat += 0.5;
    }

    // Bar 5: a final chord, released so the tail rings out.
    addChord (sequence, { 48, 52, 55, 60, 64 }, 16.0, 3.0, 0.85f);

    sequence.updateMatchedPairs();
    return sequence;
}
