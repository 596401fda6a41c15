#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Command-line access to a processor's parameters by identifier and plain value.
class ParameterSettings
{
public:
    // Sets the parameter to the plain value; refuses unknown identifiers and values outside
    // the parameter's range with a one-line message.
    static bool apply (juce::AudioProcessor& processor, const juce::String& id, float plainValue, juce::String& error);

    // One line per parameter: index, identifier, name, range, default.
    static juce::String describeAll (juce::AudioProcessor& processor);

private:
    static juce::RangedAudioParameter* find (juce::AudioProcessor& processor, const juce::String& id);
};
