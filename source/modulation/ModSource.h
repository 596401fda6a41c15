#pragma once

// Index of a modulation source as stored in a route.
enum ModSource
{
    lfo1 = 0,
    lfo2 = 1,
    lfo3 = 2,
    modEnvelope1 = 3,
    modEnvelope2 = 4,
    amplitudeEnvelopePeak = 5,
    numModSources = 6
};
