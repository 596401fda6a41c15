#pragma once

#include "modulation/ModSource.h"

#include <juce_graphics/juce_graphics.h>

// How the editor shows a modulation source: its colour (knob arcs, modulator tiles, route pills)
// and its names (a knob's menu; the route strip's tiles and pills). Only the sources a user can
// route from the editor have names.
namespace ModSourceStyle
{
    inline juce::Colour colourOf (int source)
    {
        switch (source)
        {
            case lfo1:         return juce::Colour (0xff42a5f5);
            case lfo2:         return juce::Colour (0xffab47bc);
            case lfo3:         return juce::Colour (0xffffa726);
            case modEnvelope1: return juce::Colour (0xff66bb6a);
            case modEnvelope2: return juce::Colour (0xffec407a);
            default:           return juce::Colour (0xff808080);
        }
    }

    // "LFO 1" to "LFO 3", "Mod Env 1", "Mod Env 2"; empty for any other source.
    inline juce::String nameOf (int source)
    {
        if (source >= lfo1 && source <= lfo3)
            return "LFO " + juce::String (source - lfo1 + 1);
        if (source == modEnvelope1 || source == modEnvelope2)
            return "Mod Env " + juce::String (source - modEnvelope1 + 1);
        return {};
    }

    // The caption of the source's tile in the route strip, and of every pill listing one of its
    // routes: "LFO 1" to "LFO 3", "Env 2", "Env 3"; empty for any other source.
    inline juce::String captionOf (int source)
    {
        switch (source)
        {
            case modEnvelope1: return "Env 2";
            case modEnvelope2: return "Env 3";
            default:           return nameOf (source);
        }
    }
}
