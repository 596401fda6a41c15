/*
 * Builds the phrases a sound is checked against: its category phrase, a held chord at velocity 100
 * and loud held probes. Each held probe starts every note at time zero and stops it two seconds
 * later.
 */
#include "LevelProbes.h"

#include "CategoryPhrases.h"

namespace
{
    constexpr double heldSeconds = 2.0;
    constexpr int c1 = 24, c3 = 48, e3 = 52, g3 = 55, c4 = 60, c5 = 72;
}

// Every note goes on at 0 s and off at heldSeconds, so the notes of a chord sound together for the
// whole probe.
juce::MidiMessageSequence LevelProbes::held (const std::vector<int>& notes, int velocity)
{
    juce::MidiMessageSequence sequence;
    for (int note : notes)
    {
        sequence.addEvent (juce::MidiMessage::noteOn (1, note, static_cast<juce::uint8> (velocity)), 0.0);
        sequence.addEvent (juce::MidiMessage::noteOff (1, note), heldSeconds);
    }
    sequence.updateMatchedPairs();
    return sequence;
}

std::vector<LevelProbes::Probe> LevelProbes::forSound (const juce::String& category, bool playsOneNoteAtATime)
{
    // A sound that plays one note at a time gets only C3, so its "chord" is the C3 probe at
    // velocity 100 and the loud chord below is left out.
    const std::vector<int> chordNotes = playsOneNoteAtATime ? std::vector<int> { c3 } : std::vector<int> { c3, e3, g3, c4 };
    std::vector<Probe> probes { { categoryPhrase, *CategoryPhrases::create (CategoryPhrases::forCategory (category)) },
                                { chord, held (chordNotes, 100) } };
    if (! playsOneNoteAtATime)
        probes.push_back ({ "chord at 127", held (chordNotes, 127) });
    for (const auto& [name, note] : { std::pair { "C1 at 127", c1 }, std::pair { "C3 at 127", c3 }, std::pair { "C5 at 127", c5 } })
        probes.push_back ({ name, held ({ note }, 127) });
    return probes;
}
