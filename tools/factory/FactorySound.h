#pragma once

#include "FactoryDesign.h"

#include <juce_core/juce_core.h>

#include <optional>

// Turns a design into the text of its ".preset" file: the design applied to a fresh processor
// (defaults, no routes), then every audible engine and noise volume moved by the same number of
// decibels, so the blend stays as designed.
class FactorySound
{
public:
    // The preset text, or nothing with the reason in error.
    static std::optional<juce::MemoryBlock> presetText (const FactoryDesign& design, float levelShift, juce::String& error);

    // The shift a preset text made from this design was levelled by, read from engine 1's
    // volume; 0 when the text holds none.
    static float levelShiftOf (const FactoryDesign& design, const juce::MemoryBlock& presetText);

    static constexpr float silentLevel = -70.0f; // a volume at or below this is off
};
