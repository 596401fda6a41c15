#pragma once

#include "parameters/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The fixed catalogue of the synthesiser's 298 automatable parameters, in host index order.
// Identifiers, ranges and defaults are part of the saved-state and preset format.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

namespace ParameterCatalogue
{
    constexpr int numParameters = 298;

    // The prefixes that a prefix function gives for indices 0 to count - 1.
    inline juce::StringArray prefixesOf (int count, juce::String (*prefixFor) (int))
    {
        juce::StringArray prefixes;
        for (int index = 0; index < count; ++index)
            prefixes.add (prefixFor (index));
        return prefixes;
    }

    // Identifier prefixes of the repeated sections, in registration order.
    inline const juce::StringArray effectSlotPrefixes = prefixesOf (ParameterIds::numEffectSlots, ParameterIds::effectSlot);
    inline const juce::StringArray lfoPrefixes = prefixesOf (ParameterIds::numLfos, ParameterIds::lfo);
    inline const juce::StringArray modEnvPrefixes = prefixesOf (ParameterIds::numModEnvelopes, ParameterIds::modEnvelope);
    inline const juce::StringArray enginePrefixes = prefixesOf (ParameterIds::numEngines, ParameterIds::engine);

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
    inline juce::String oscillatorPrefix (int engineIndex, int oscillatorIndex)
    {
        return ParameterIds::oscillator (engineIndex, oscillatorIndex);
    }
}
