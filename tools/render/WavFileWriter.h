#pragma once

#include "RenderOptions.h"

#include <juce_audio_formats/juce_audio_formats.h>

// Writes audio to a WAV file through a temporary file that replaces the target only once
// everything has been written, so a failed or interrupted write never leaves a partial file.
class WavFileWriter
{
public:
    static bool write (const juce::AudioBuffer<float>& audio, double sampleRate, RenderOptions::SampleFormat format,
                       const juce::File& target, juce::String& error);

    static int bitsPerSample (RenderOptions::SampleFormat format);
};
