#pragma once

#include "core/AudioPluginAudioProcessor.h"

#include <cmath>
#include <map>
#include <vector>

// Every parameter's raw value and the route list of one processor, for "nothing changed" and
// "arrived intact" checks, plus the check that nothing unsafe reached either of them.
struct SoundSnapshot
{
    std::map<juce::String, float> values;
    std::vector<ModRoute> routes;

    static SoundSnapshot of (AudioPluginAudioProcessor& processor)
    {
        SoundSnapshot snapshot;
        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                snapshot.values[ranged->paramID] = processor.parameters.getRawParameterValue (ranged->paramID)->load();
        snapshot.routes = processor.modMatrix.getRoutes();
        return snapshot;
    }

    // Empty when both hold the same values and the same routes in the same order.
    std::string differencesFrom (const SoundSnapshot& other) const
    {
        juce::String text;
        for (const auto& [id, value] : values)
            if (const auto found = other.values.find (id); found == other.values.end() || found->second != value)
                text << id << " " << value << " (was " << (found == other.values.end() ? 0.0f : found->second) << "); ";

        if (routes.size() != other.routes.size())
            text << "route count " << (int) routes.size() << " (was " << (int) other.routes.size() << "); ";
        else
            for (size_t i = 0; i < routes.size(); ++i)
                if (! sameRoute (routes[i], other.routes[i]))
                    text << "route " << (int) i << " differs; ";

        return text.toStdString();
    }

    // Empty when every parameter holds a finite value inside its range and every route depth is
    // finite and inside -1..1.
    static std::string unsafeValuesIn (AudioPluginAudioProcessor& processor)
    {
        juce::String text;
        for (auto* parameter : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            if (ranged == nullptr)
                continue;

            const auto raw = processor.parameters.getRawParameterValue (ranged->paramID)->load();
            const auto& range = ranged->getNormalisableRange();
            const auto normalised = ranged->getValue();
            if (! std::isfinite (raw) || raw < range.start || raw > range.end
                || ! std::isfinite (normalised) || normalised < 0.0f || normalised > 1.0f)
                text << ranged->paramID << " = " << raw << "; ";
        }

        for (const auto& route : processor.modMatrix.getRoutes())
            if (! std::isfinite (route.depth) || std::abs (route.depth) > 1.0f)
                text << "route to " << route.dest << " depth " << route.depth << "; ";

        return text.toStdString();
    }

    static bool sameRoute (const ModRoute& a, const ModRoute& b)
    {
        return a.source == b.source && a.dest == b.dest && a.depth == b.depth;
    }
};
