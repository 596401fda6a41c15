/*
 * Holds modulation routes, each a source index, a destination parameter ID and a depth, behind a
 * spin lock that the audio thread also takes, plus one atomic value per source. changeCount rises
 * when a new route is added, on each removal call and on each load, but not on depth changes. The
 * audio side sums source value × depth over a destination's routes and adds that to the
 * parameter's normalised position. Routes save to and load from a ValueTree.
 */
#include "modulation/ModMatrix.h"

#include "parameters/ParameterIds.h"

#include <algorithm>
#include <cmath>

const juce::Identifier ModMatrix::routesType { "ModRoutes" };
const juce::Identifier ModMatrix::routeType { "Route" };
const juce::Identifier ModMatrix::sourceProperty { "source" };
const juce::Identifier ModMatrix::destProperty { "dest" };
const juce::Identifier ModMatrix::depthProperty { "depth" };

namespace
{
    bool isLfo (int source) { return source >= lfo1 && source <= lfo3; }

    // The LFO (0..2) whose parameter dest names, or -1.
    int lfoOwningParameter (const juce::String& dest)
    {
        for (int t = lfo1; t <= lfo3; ++t)
            if (dest.startsWith (ParameterIds::lfoParameterPrefix (t)))
                return t;
        return -1;
    }
}

ModMatrix::ModMatrix()
{
    // Every source reads 0 until its first setSourceValue.
    for (auto& value : sourceValues)
        value.store (0.0f);
}

bool ModMatrix::anyRouteFrom (int source, const juce::String& destPrefix) const
{
    for (const auto& entry : routes)
        if (entry.route.source == source && entry.route.dest.startsWith (destPrefix))
            return true;

    return false;
}

void ModMatrix::addRoute (int source, const juce::String& dest, float depth)
{
    // The prefix is built before taking the lock so the audio thread never waits for it.
    const auto sourceLfoPrefix = ParameterIds::lfoParameterPrefix (source);
    // Refuses any route from an LFO to a parameter under that LFO's own prefix.
    if (isLfo (source) && dest.startsWith (sourceLfoPrefix))
        return; // an LFO never drives its own parameters

    // For an LFO source, the LFO owning dest; -1 otherwise, which skips the loop check below.
    const int targetLfo = isLfo (source) ? lfoOwningParameter (dest) : -1;

    const juce::SpinLock::ScopedLockType scope (lock);

    // The target LFO already drives a parameter of the source LFO: this route would close a loop.
    if (targetLfo >= 0 && anyRouteFrom (targetLfo, sourceLfoPrefix))
        return;

    for (auto& entry : routes)
    {
        if (entry.route.source == source && entry.route.dest == dest)
        {
            // An existing pair keeps its place and takes the new depth; changeCount does not
            // change.
            entry.route.depth = depth;
            return;
        }
    }

    routes.emplace_back (ModRoute { source, dest, depth });
    ++changeCount;
}

void ModMatrix::setDepth (int source, const juce::String& dest, float depth)
{
    const juce::SpinLock::ScopedLockType scope (lock);

    for (auto& entry : routes)
        if (entry.route.source == source && entry.route.dest == dest)
            entry.route.depth = depth;
}

void ModMatrix::removeRoute (int source, const juce::String& dest)
{
    {
        const juce::SpinLock::ScopedLockType scope (lock);
        routes.erase (std::remove_if (routes.begin(), routes.end(),
                                      [&] (const Entry& e) { return e.route.source == source && e.route.dest == dest; }),
                      routes.end());
    }
    // Counted even when no route matched.
    ++changeCount;
}

void ModMatrix::removeRoutesForDestination (const juce::String& dest)
{
    {
        const juce::SpinLock::ScopedLockType scope (lock);
        routes.erase (std::remove_if (routes.begin(), routes.end(),
                                      [&] (const Entry& e) { return e.route.dest == dest; }),
                      routes.end());
    }
    ++changeCount;
}

std::vector<ModRoute> ModMatrix::copyRoutesWhere (const std::function<bool (const ModRoute&)>& predicate) const
{
    std::vector<ModRoute> result;
    const juce::SpinLock::ScopedLockType scope (lock);
    for (const auto& entry : routes)
        if (predicate (entry.route))
            result.push_back (entry.route);
    return result;
}

std::vector<ModRoute> ModMatrix::getRoutes() const
{
    return copyRoutesWhere ([] (const ModRoute&) { return true; });
}

std::vector<ModRoute> ModMatrix::getRoutesForSource (int source) const
{
    return copyRoutesWhere ([source] (const ModRoute& r) { return r.source == source; });
}

std::vector<ModRoute> ModMatrix::getRoutesForDestination (const juce::String& dest) const
{
    return copyRoutesWhere ([&dest] (const ModRoute& r) { return r.dest == dest; });
}

float ModMatrix::getRouteSum (const juce::String& dest) const
{
    // Passes hashOf(dest) to the two-argument form, which compares it with each entry's destHash
    // before comparing strings.
    return getRouteSum (dest, hashOf (dest));
}

float ModMatrix::getRouteSum (const juce::String& dest, juce::int64 destHash) const
{
    float sum = 0.0f;
    const juce::SpinLock::ScopedLockType scope (lock);
    for (const auto& entry : routes)
        if (entry.destHash == destHash && entry.route.dest == dest)
            sum += getSourceValue (entry.route.source) * entry.route.depth;
    return sum;
}

bool ModMatrix::hasRoutesTo (const juce::String& dest, juce::int64 destHash) const
{
    const juce::SpinLock::ScopedLockType scope (lock);
    for (const auto& entry : routes)
        if (entry.destHash == destHash && entry.route.dest == dest)
            return true;
    return false;
}

float ModMatrix::applyRouteSum (float base, float sum, const juce::NormalisableRange<float>& range)
{
    // The sum acts on the normalised position, then clamps: on a linear 0..10 range, base 4 with
    // sum 0.2 gives 6, and sum 0.8 gives 10 rather than 12.
    const float position = juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (base) + sum);
    return range.convertFrom0to1 (position);
}

float ModMatrix::getModulatedValue (const juce::String& dest, float base,
                                    const juce::NormalisableRange<float>& range) const
{
    return applyRouteSum (base, getRouteSum (dest), range);
}

juce::ValueTree ModMatrix::toValueTree() const
{
    juce::ValueTree tree (routesType);
    // getRoutes returns a copy, so the lock is released before the tree is built.
    for (const auto& route : getRoutes())
    {
        juce::ValueTree child (routeType);
        child.setProperty (sourceProperty, route.source, nullptr);
        child.setProperty (destProperty, route.dest, nullptr);
        child.setProperty (depthProperty, static_cast<double> (route.depth), nullptr);
        tree.appendChild (child, nullptr);
    }
    return tree;
}

void ModMatrix::fromValueTree (const juce::ValueTree& tree)
{
    // A tree of another type leaves the current routes as they are.
    if (! tree.hasType (routesType))
        return;

    // Build the new list outside the lock so the audio thread only waits for the swap.
    std::vector<Entry> loaded;
    for (const auto& child : tree)
    {
        if (! child.hasType (routeType))
            continue;

        const auto depth = static_cast<float> (static_cast<double> (child.getProperty (depthProperty)));
        if (! std::isfinite (depth))
            continue; // a non-finite depth would poison every value it touches

        // Routes load as stored: the self-route and loop checks of addRoute are not applied and
        // duplicates are kept.
        loaded.emplace_back (ModRoute { static_cast<int> (child.getProperty (sourceProperty)),
                                        child.getProperty (destProperty).toString(), depth });
    }

    {
        const juce::SpinLock::ScopedLockType scope (lock);
        // After the swap, loaded holds the old routes, which are freed at the end of the function,
        // outside the lock.
        routes.swap (loaded);
    }
    ++changeCount;
}

void ModMatrix::setSourceValue (int source, float value) noexcept
{
    // Out-of-range sources are ignored here and read back as 0, so a route with an unknown source
    // adds nothing to a sum.
    if (source >= 0 && source < numModSources)
        sourceValues[(size_t) source].store (value, std::memory_order_relaxed);
}

float ModMatrix::getSourceValue (int source) const noexcept
{
    if (source < 0 || source >= numModSources)
        return 0.0f;
    return sourceValues[(size_t) source].load (std::memory_order_relaxed);
}
