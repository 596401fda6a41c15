#pragma once

#include "support/ParameterTreeHost.h"

#include "modulation/ModMatrix.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The synthesiser's full parameter catalogue and a modulation matrix, without the synthesiser:
// enough to build and drive any effect, slot or chain on its own.
class FxTestRig
{
public:
    FxTestRig();
    ~FxTestRig();

    juce::AudioProcessorValueTreeState& tree() noexcept { return host->parameters; }

    // Sets a parameter the way a host does (normalised, snapped to its interval).
    void set (const juce::String& id, float plainValue);
    // Stores a raw value directly, bypassing the parameter's range.
    void storeRaw (const juce::String& id, float rawValue);
    float raw (const juce::String& id) const;

    // One route from LFO 1, whose source value is set to the given value.
    void routeLfo1 (const juce::String& dest, float depth, float lfoValue = 1.0f);

    ModMatrix matrix;

private:

    std::unique_ptr<ParameterTreeHost> host;
};
