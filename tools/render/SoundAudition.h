#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Plays a phrase through a processor's current sound the same way every time (48 kHz, blocks of
// 512, the sound's tail rendered on) and measures the result, so that sounds can be compared
// and levelled against each other.
namespace SoundAudition
{
    constexpr double sampleRate = 48000.0;

    juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::MidiMessageSequence& phrase,
                                     double tailSeconds = 3.0);

    // Time of the phrase's last note-off, in seconds.
    double lastNoteOffSeconds (const juce::MidiMessageSequence& phrase);

    // RMS over both channels of samples [start, end), in dBFS; -200 for silence.
    float rmsDecibels (const juce::AudioBuffer<float>& audio, int start, int end);

    // The largest absolute sample of any channel, in dBFS; -200 for silence.
    float peakDecibels (const juce::AudioBuffer<float>& audio);

    // The loudness the factory library is levelled by: RMS from the start to the last note-off.
    float phraseLoudness (const juce::AudioBuffer<float>& audio, const juce::MidiMessageSequence& phrase);
}
