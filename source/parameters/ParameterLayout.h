#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The fixed catalogue of the synthesiser's 298 automatable parameters, in host index order.
// Identifiers, ranges and defaults are part of the saved-state and preset format.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

namespace ParameterCatalogue
{
    constexpr int numParameters = 298;

    // Identifier prefixes of the repeated sections, in registration order.
    inline const juce::StringArray effectSlotPrefixes { "S1_", "S2_", "S3_", "A1_", "A2_", "A3_" };
    inline const juce::StringArray lfoPrefixes { "LFO1", "LFO2", "LFO3" };
    inline const juce::StringArray modEnvPrefixes { "MODENV1", "MODENV2" };
    inline const juce::StringArray enginePrefixes { "E1", "E2" };

    inline const juce::StringArray oscillatorWaveChoices { "Sine", "Triangle", "Saw", "Inv Saw", "Square" };
    inline const juce::StringArray voiceModeChoices { "Mono", "Legato", "Poly 2", "Poly 4", "Poly 8", "Poly 16" };
    inline const juce::StringArray glideModeChoices { "Always", "Legato Only" };
    inline const juce::StringArray filterTypeChoices { "Lowpass", "Highpass", "Bandpass" };
    inline const juce::StringArray lfoSyncChoices { "Free (Hz)", "Synced" };
    inline const juce::StringArray lfoDivisionChoices { "1/1", "1/2", "1/2D", "1/2T", "1/4", "1/4D", "1/4T",
                                                        "1/8", "1/8D", "1/8T", "1/16", "1/16D", "1/16T", "1/32" };
    inline const juce::StringArray lfoWaveChoices { "Sine", "Triangle", "Saw", "Square", "S&H", "Random" };
    inline const juce::StringArray lfoRetriggerChoices { "Free Running", "Note Trigger" };
    inline const juce::StringArray effectTypeChoices { "None", "Delay", "Reverb", "Distortion",
                                                       "Chorus", "Phaser", "Bitcrusher" };
    inline const juce::StringArray distortionTypeChoices { "Tanh", "Atan", "Hard Clip", "Foldback" };

    // Oscillator identifier prefix such as "E1_O2" for engine 1 (0-based 0) and oscillator 2 (0-based 1).
    juce::String oscillatorPrefix (int engineIndex, int oscillatorIndex);
}
