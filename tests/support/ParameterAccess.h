#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Parameter access for tests, by identifier. An identifier the tree does not know fails the
// running test instead of reading through a null pointer.

// Sets a parameter to a plain value the way a host does (normalised, snapped to its interval).
void setPlainParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id, float plainValue);

// The raw value readers see; NaN for an unknown identifier.
float rawParameter (const juce::AudioProcessorValueTreeState& tree, const juce::String& id);

// Stores a raw value directly, bypassing the parameter's range.
void storeRawParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id, float rawValue);
