/*
 * Checks a sound tree from outside and builds fresh parameter and route trees from it, reading the
 * incoming tree only. sanitise refuses an invalid tree, or one with neither a "ModRoutes" child
 * nor a PARAM entry for a known parameter. Otherwise sanitiseParameters walks the live parameter
 * tree in its own order and takes, for each known parameter, the last stored value when it is
 * finite, clamped to the range, or else the current value. Routes keep their order and lose the
 * non-finite ones.
 */
#include "core/StateSanitiser.h"

#include "modulation/ModMatrix.h"

#include <cmath>
#include <map>

namespace
{
    // The names JUCE's parameter tree and the route format use.
    const juce::Identifier parameterType { "PARAM" };
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };
    const auto& sourceProperty = ModMatrix::sourceProperty;
    const auto& destProperty = ModMatrix::destProperty;
    const auto& depthProperty = ModMatrix::depthProperty;

    // Far outside every source index, yet safe to add one to.
    constexpr double sourceIndexLimit = 1.0e6;

    // Read as the parameter tree and the matrix read them: text as a number, non-numbers as 0.
    std::optional<double> finiteNumber (const juce::var& value)
    {
        // A text "nan" or "inf" becomes a non-finite double here and is refused, so the caller
        // falls back to the current value or drops the route.
        const auto number = static_cast<double> (value);
        if (! std::isfinite (number))
            return std::nullopt;
        return number;
    }

    // The value of the last PARAM entry per identifier wins, as it does in JUCE's replaceState.
    std::map<juce::String, juce::var> storedValuesById (const juce::ValueTree& incoming)
    {
        std::map<juce::String, juce::var> values;
        for (const auto& child : incoming)
            if (child.hasType (parameterType) && child.hasProperty (valueProperty))
                values[child[idProperty].toString()] = child[valueProperty];
        return values;
    }

    std::optional<juce::ValueTree> sanitiseRoute (const juce::ValueTree& route)
    {
        const auto source = finiteNumber (route[sourceProperty]);
        const auto depth = finiteNumber (route[depthProperty]);
        // A missing source or depth reads as 0 and is kept; only a non-finite one drops the route.
        if (! source || ! depth)
            return std::nullopt;

        juce::ValueTree clean (ModMatrix::routeType);
        // The clamp keeps the value inside int range, so the cast is defined: 2.7 becomes 2 and
        // -1e9 becomes -1000000.
        clean.setProperty (sourceProperty, (int) juce::jlimit (-sourceIndexLimit, sourceIndexLimit, *source), nullptr);
        clean.setProperty (destProperty, route[destProperty].toString(), nullptr);
        // A depth of 3.5 is stored as 1.0, and -7 as -1.0.
        clean.setProperty (depthProperty,
                           juce::jlimit (-StateSanitiser::maxRouteDepth, StateSanitiser::maxRouteDepth, *depth),
                           nullptr);
        return clean;
    }

    // Children other than "Route" are skipped, as the matrix skips them.
    juce::ValueTree sanitiseRoutes (const juce::ValueTree& routes)
    {
        juce::ValueTree clean (ModMatrix::routesType);

        for (const auto& child : routes)
            if (child.hasType (ModMatrix::routeType))
                if (auto route = sanitiseRoute (child))
                    clean.appendChild (*route, nullptr);

        return clean;
    }
}

StateSanitiser::StateSanitiser (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
{
}

std::optional<StateSanitiser::CleanState> StateSanitiser::sanitise (const juce::ValueTree& incoming) const
{
    if (! incoming.isValid())
        return std::nullopt;

    const auto routes = incoming.getChildWithName (ModMatrix::routesType);
    // Such a tree is not a sound of this synthesiser, and returning nothing leaves every parameter
    // and route untouched.
    if (! routes.isValid() && ! namesAnyParameter (incoming))
        return std::nullopt;

    // A tree with routes but no known parameter still yields a full parameter tree, in which every
    // parameter keeps its current value.
    return CleanState { sanitiseParameters (incoming), routes.isValid() ? sanitiseRoutes (routes) : juce::ValueTree() };
}

bool StateSanitiser::namesAnyParameter (const juce::ValueTree& incoming) const
{
    for (const auto& child : incoming)
        if (child.hasType (parameterType) && parameters.getParameter (child[idProperty].toString()) != nullptr)
            return true;
    return false;
}

juce::ValueTree StateSanitiser::sanitiseParameters (const juce::ValueTree& incoming) const
{
    const auto stored = storedValuesById (incoming);

    // The live tree gives the type and the order of the entries.
    const auto live = parameters.copyState();
    juce::ValueTree clean (live.getType());

    for (const auto& entry : live)
    {
        const auto id = entry[idProperty].toString();
        // Entries of other types, and ids the tree no longer knows, stay out of the result.
        if (! entry.hasType (parameterType) || parameters.getParameter (id) == nullptr)
            continue;

        const auto found = stored.find (id);
        // A null pointer means the document stored no value for this id.
        const auto value = incomingOrCurrentValue (id, found != stored.end() ? &found->second : nullptr);

        juce::ValueTree cleanEntry (parameterType);
        cleanEntry.setProperty (idProperty, id, nullptr);
        cleanEntry.setProperty (valueProperty, value, nullptr);
        clean.appendChild (cleanEntry, nullptr);
    }

    return clean;
}

float StateSanitiser::incomingOrCurrentValue (const juce::String& id, const juce::var* incoming) const
{
    const auto current = parameters.getRawParameterValue (id)->load();
    if (incoming == nullptr)
        return current;

    const auto number = finiteNumber (*incoming);
    if (! number)
        return current;

    // Clamped but not snapped to the range's step: with a range of 20 to 20000, a stored 50000
    // gives 20000.
    const auto& range = parameters.getParameter (id)->getNormalisableRange();
    return (float) juce::jlimit ((double) range.start, (double) range.end, *number);
}
