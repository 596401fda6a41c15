#pragma once

#include <juce_core/juce_core.h>

// One modulation route: a source index, a destination parameter identifier and a signed depth.
struct ModRoute
{
    int source = 0;
    juce::String dest;
    float depth = 0.0f;
};
