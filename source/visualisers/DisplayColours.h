/*
 * Opaque colour constants, one per role, shared by every display component so that frames, bodies,
 * curves, traces and handles match across them.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours the display components share.
namespace DisplayColours
{
    inline const juce::Colour frame { 0xff555555 };
    inline const juce::Colour scopeBody { 0xff101010 };
    inline const juce::Colour envelopeBody { 0xff151515 };
    inline const juce::Colour waveformBody { 0xff000000 };
    inline const juce::Colour curve { 0xff00ffff };
    inline const juce::Colour scopeTrace { 0xffffff00 };
    inline const juce::Colour handle { 0xffffffff };
}
