#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// Turns a sound tree that arrived from outside (a saved state or a preset file) into trees the
// parameter tree and the modulation matrix can take without question. JUCE's replaceState
// passes a stored "nan" or "inf" straight through to the parameter, and leaves parameters that
// the tree does not mention without a stored value, so the next save would reset them.
class StateSanitiser
{
public:
    // The editor's depth control spans this range in either direction.
    static constexpr double maxRouteDepth = 1.0;

    struct CleanState
    {
        // Of the live tree's own type, with exactly one PARAM entry per parameter, each holding a
        // finite value inside the parameter's range.
        juce::ValueTree parameters;
        // A "ModRoutes" tree of well-formed routes, or an invalid tree when the document had none.
        juce::ValueTree routes;
    };

    explicit StateSanitiser (juce::AudioProcessorValueTreeState& parameterTree);

    // Nothing when the tree names no known parameter and holds no "ModRoutes" child: then it is
    // not a sound of this synthesiser and must change nothing.
    std::optional<CleanState> sanitise (const juce::ValueTree& incoming) const;

private:
    bool namesAnyParameter (const juce::ValueTree& incoming) const;
    juce::ValueTree sanitiseParameters (const juce::ValueTree& incoming) const;
    float incomingOrCurrentValue (const juce::String& id, const juce::var* incoming) const;

    juce::AudioProcessorValueTreeState& parameters;
};
