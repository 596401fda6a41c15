#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

// One factory sound as written in the design file: changes from the default sound.
struct FactoryDesign
{
    struct Route
    {
        int source = 0;
        juce::String destination;
        float depth = 0.0f;
    };

    juce::String category, name, about;
    std::vector<std::pair<juce::String, float>> settings; // identifier, plain value
    std::vector<Route> routes;

    // Reads every "[Category/Name]" section of the text. On failure returns a message naming
    // the line and leaves the designs partly filled.
    static std::optional<juce::String> parse (const juce::String& text, std::vector<FactoryDesign>& designs);
};
