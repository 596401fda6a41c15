#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// Plays a sequence of MIDI events (time stamps in seconds) through an audio processor the way
// a host would, block by block, and collects the output. After the last event it renders on
// for the tail time, stopping early once the output has stayed silent for a while.
class OfflineRenderer
{
public:
    struct Settings
    {
        double sampleRate = 48000.0;
        int blockSize = 512;
        bool randomBlockSizes = false;   // vary the block size between 1 and blockSize
        juce::int64 blockSizeSeed = 1;
        double tailSeconds = 4.0;
        double silenceSecondsToStop = 0.5;
        float silenceThreshold = 1.0e-5f; // about -100 dBFS
        int numChannels = 2;
    };

    using ProgressCallback = std::function<void (double fractionDone)>;

    OfflineRenderer (juce::AudioProcessor& processor, const Settings& settings);

    juce::AudioBuffer<float> render (const juce::MidiMessageSequence& events, const ProgressCallback& progress = {});

private:
    int nextBlockSize();
    void addEventsForBlock (const juce::MidiMessageSequence& events, int& nextEvent, juce::int64 blockStart,
                            int blockLength, juce::MidiBuffer& midi) const;
    static bool isSilent (const juce::AudioBuffer<float>& block, int numSamples, float threshold);

    juce::AudioProcessor& processor;
    Settings settings;
    juce::Random blockSizeRandom;
};
