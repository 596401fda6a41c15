#pragma once

#include "core/AudioPluginAudioProcessor.h"

#include <vector>

// Drives one processor the way a host does: fixed sample rate and block size, MIDI events
// placed at sample positions of the next block, parameters set by plain value.
class ProcessorHarness
{
public:
    explicit ProcessorHarness (double sampleRate = 48000.0, int blockSize = 512, int numChannels = 2);

    AudioPluginAudioProcessor processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

    void setParameter (const juce::String& id, float plainValue);
    float getParameter (const juce::String& id) const;

    void noteOn (int note, float velocity = 1.0f, int samplePosition = 0);
    void noteOff (int note, int samplePosition = 0);

    // Renders one block (of numSamples, or the prepared block size) and returns it.
    const juce::AudioBuffer<float>& renderBlock (int numSamples = -1);
    // Renders the given number of samples in whole blocks and appends channel c of each block.
    std::vector<float> renderSamples (int totalSamples, int channel = 0);

    double getSampleRate() const noexcept { return sampleRate; }
    int getBlockSize() const noexcept { return blockSize; }

private:
    double sampleRate;
    int blockSize;
};
