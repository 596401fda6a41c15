#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// What a factory sound must hold its level on, beyond its category phrase: a plain C-major
// chord (C3 E3 G3 C4) held 2 s at velocity 100 and at 127, and the single notes C1, C3 and C5
// held 2 s at velocity 127. A sound that plays one note at a time (mono or legato) plays the
// chord's root alone, and its loud chord is the loud C3. Time stamps are in seconds.
class LevelProbes
{
public:
    struct Probe
    {
        juce::String name;
        juce::MidiMessageSequence phrase;
    };

    static inline const juce::String categoryPhrase { "category phrase" }, chord { "chord" };

    // The category phrase first, then the chord at velocity 100, then the loud probes.
    static std::vector<Probe> forSound (const juce::String& category, bool playsOneNoteAtATime);

private:
    static juce::MidiMessageSequence held (const std::vector<int>& notes, int velocity);
};
