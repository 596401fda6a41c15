#pragma once

#include "support/ProcessorHarness.h"

#include <vector>

// Notes played into a processor at given times, and the stereo output they produce. Times are
// in seconds after a lead-in of silent blocks, so that whatever the processor reads in one
// block and applies in the next is in place when the first note starts.
struct PlayedNote
{
    double onSeconds;
    int noteNumber;
    float velocity = 1.0f;
    double offSeconds = -1.0; // below 0: held to the end
};

struct StereoRecording
{
    double sampleRate = 0.0;
    int leadInSamples = 0;
    std::vector<float> left, right;

    const std::vector<float>& channel (int index) const { return index == 0 ? left : right; }
    // Sample index of a time after the lead-in.
    int indexAt (double seconds) const { return leadInSamples + juce::roundToInt (seconds * sampleRate); }
    int samplesIn (double seconds) const { return juce::roundToInt (seconds * sampleRate); }
};

// Renders the lead-in and then seconds of the passage in the harness's block size.
StereoRecording recordPerformance (ProcessorHarness& harness, const std::vector<PlayedNote>& notes, double seconds,
                                   int leadInBlocks = 2);
