#pragma once

#include "FactoryDesign.h"
#include "LevelProbes.h"
#include "LoudnessMeter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// Finds the level shift that makes a factory sound as loud as the rest of the library on its
// category phrase, keeps its chord loudness in line where the phrase allows, and keeps its true
// peak under the ceiling on every probe (LevelProbes). Every measurement is of the preset text
// itself, loaded into a fresh processor the way a user loads it, so the measures of the result
// are those of the file that ships.
class FactoryLeveller
{
public:
    static constexpr float phraseTarget = -20.0f;  // LUFS, integrated, on the category phrase
    static constexpr float chordTarget = -20.0f;   // LUFS on the C-major chord at velocity 100
    static constexpr float chordLeeway = 2.5f;     // LU the chord may stray before it moves the level
    static constexpr float phraseGive = 1.0f;      // LU the phrase may give up to keep the chord in line
    static constexpr float peakCeiling = -1.5f;    // dBTP on every probe

    struct ProbeResult
    {
        juce::String name;
        juce::MidiMessageSequence phrase;
        LoudnessMeter::Result measures;
        juce::AudioBuffer<float> audio; // empty unless asked for
    };

    struct Result
    {
        juce::MemoryBlock presetText;
        float levelShift = 0.0f;
        std::vector<ProbeResult> probes;
        juce::String error; // empty on success

        const ProbeResult& probe (const juce::String& name) const;
    };

    // Starts from startingShift (the shift of the sound's last levelling, so a sound that is still
    // level is measured once) and moves in steps of whole hundredths of a decibel, so the same
    // design and start always give the same text.
    static Result level (const FactoryDesign& design, float startingShift, bool keepAudio = false);

    // Loads the preset text into a fresh processor and plays every probe of its category.
    static std::vector<ProbeResult> measure (const juce::MemoryBlock& presetText, const juce::String& category,
                                             bool keepAudio);

private:
    // The further shift, in dB, that the measures ask for.
    static float correction (const Result& result);
};
