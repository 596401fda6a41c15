#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Rewrites the descriptions of the choice and switch parameters in the plug-in description
// ("dsp.ttl") that the framework's LV2 wrapper generates. The wrapper places a choice's scale
// points at normalised positions (0, 0.25 ... 1) while the values it exchanges with the host are
// plain (0 to 4), so hosts show no names at the values; and it declares switches as float
// enumerations, which hosts show as menus. Here a choice gets its names at its plain values and
// a switch becomes a boolean, which hosts show as a toggle. Every other line stays as generated,
// so identifiers, order and ranges are unchanged.
class Lv2ParameterDescriptions
{
public:
    explicit Lv2ParameterDescriptions (juce::AudioProcessor& processor);

    // The rewritten text, or nothing (with an error) when a parameter's block is missing.
    std::optional<juce::String> rewrite (const juce::String& dspTtl, juce::String& error) const;

private:
    static juce::String describeChoice (const juce::AudioParameterChoice& choice);
    static juce::String describeSwitch (const juce::AudioParameterBool& toggle);
    static juce::String header (const juce::RangedAudioParameter& parameter, const char* rangeType);
    static juce::String quoted (const juce::String& text);

    std::map<juce::String, juce::String> replacements; // subject line -> new block
};
