#pragma once

#include "parameters/ParameterChoices.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ModMatrix;

// A parameter looked up once by identifier: its atomic raw value and its own mapping range.
// The audio thread reads through handles so that no per-block work depends on string lookups
// of the parameter tree.
class ParameterHandle
{
public:
    ParameterHandle() = default;

    // Throws std::invalid_argument naming the identifier when the tree has no such parameter,
    // so that a misspelt identifier stops construction in every build instead of leaving a
    // handle that reads through a null pointer.
    ParameterHandle (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId);

    const juce::String& getId() const noexcept { return id; }
    const juce::NormalisableRange<float>& getRange() const noexcept { return range; }

    float raw() const noexcept { return rawValue->load (std::memory_order_relaxed); }
    int index() const noexcept { return static_cast<int> (raw()); }
    template <typename Choice>
    Choice choice() const noexcept { return ParameterChoices::fromIndex<Choice> (index()); }
    bool isOn() const noexcept { return raw() > 0.5f; }

    // The raw value moved by the routes to this parameter; the raw value without a matrix.
    // Meant for the audio thread only: it remembers its last answer, so that an unchanged raw
    // value and route sum skip the range conversions (the answer would be the same), and
    // whether routes name it at all, so that unrouted parameters skip the route scan.
    float modulated (const ModMatrix* matrix) const noexcept;

private:
    juce::String id;
    juce::int64 idHash = 0;
    std::atomic<float>* rawValue = nullptr;
    juce::NormalisableRange<float> range;

    mutable bool hasLastAnswer = false;
    mutable float lastBase = 0.0f, lastSum = 0.0f, lastAnswer = 0.0f;

    // Whether any route names this parameter, as of the matrix's route-list version: only
    // adding, removing or replacing routes can change it, and most parameters have none.
    mutable int routeListVersion = -1;
    mutable bool hasRoutes = false;
};
