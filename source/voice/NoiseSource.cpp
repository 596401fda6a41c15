/*
 * Stores the colour and gain; decibels are converted through the cached converter, so repeating an
 * unchanged level skips the power function.
 */
#include "voice/NoiseSource.h"

#include <juce_audio_basics/juce_audio_basics.h>

NoiseSource::NoiseSource (float initialColour, float initialGain)
    : colour (initialColour), gain (initialGain)
{
}

void NoiseSource::setColourAndLevel (float newColour, float decibels) noexcept
{
    colour = newColour;
    gain = levelToGain (decibels);
}
