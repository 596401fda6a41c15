#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Sets a parameter to a plain value, in its own units, the way a host does: through its
// normalised value, snapped to its interval, with listeners and the host told.
inline void setPlainValue (juce::RangedAudioParameter& parameter, float plainValue)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
}
