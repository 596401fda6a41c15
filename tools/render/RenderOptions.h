#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

// Everything the command line of velthari-render can ask for.
struct RenderOptions
{
    enum class SampleFormat { int16, int24, float32 };

    juce::File output;
    juce::File midiFile;
    juce::String phrase; // one of the built-in category phrases, instead of a MIDI file
    juce::File presetFile;
    juce::File stateFile;
    std::vector<std::pair<juce::String, float>> parameterSettings; // identifier, plain value
    double sampleRate = 48000.0;
    int blockSize = 512;
    double tailSeconds = 4.0;
    SampleFormat format = SampleFormat::int24;
    std::optional<juce::int64> seed;
    bool listParameters = false;
    bool quiet = false;
    bool randomBlockSizes = false;
    bool showHelp = false;

    // Parses the arguments (without the program name). On failure returns a one-line message
    // naming the problem and leaves the options partly filled.
    static std::optional<juce::String> parse (const juce::StringArray& arguments, RenderOptions& options);

    static juce::String usage();
};
