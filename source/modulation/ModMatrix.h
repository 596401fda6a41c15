#pragma once

#include "modulation/ModRoute.h"
#include "modulation/ModSource.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

// The list of modulation routes and the current value of every source. The message thread edits
// the routes; the audio thread reads them once per block for every modulated parameter. Both
// sides serialise on a spin lock that is only ever held for a scan, a copy or a small edit, so
// the audio thread never waits on an operating-system lock.
class ModMatrix
{
public:
    ModMatrix();

    // Adds a route, or sets the depth of the existing route with this source and destination.
    // Silently refuses a route that would let an LFO drive itself directly or through one other LFO.
    void addRoute (int source, const juce::String& dest, float depth);
    void setDepth (int source, const juce::String& dest, float depth);
    void removeRoute (int source, const juce::String& dest);
    void removeRoutesForDestination (const juce::String& dest);

    std::vector<ModRoute> getRoutes() const;
    std::vector<ModRoute> getRoutesForSource (int source) const;
    std::vector<ModRoute> getRoutesForDestination (const juce::String& dest) const;

    // The plain value moved in its normalised range by the sum of source value x depth over the
    // routes to dest, clamped to the range. Called on the audio thread.
    float getModulatedValue (const juce::String& dest, float base, const juce::NormalisableRange<float>& range) const;

    // The two halves of getModulatedValue: the sum of source value x depth over the routes to
    // dest, and that sum applied to a plain value in its normalised range, clamped.
    float getRouteSum (const juce::String& dest) const;
    // The same with dest's hash (hashOf) worked out beforehand, as the audio thread's
    // parameter handles do: most routes are then told apart without comparing text.
    float getRouteSum (const juce::String& dest, juce::int64 destHash) const;
    static juce::int64 hashOf (const juce::String& dest) noexcept { return dest.hashCode64(); }
    bool hasRoutesTo (const juce::String& dest, juce::int64 destHash) const;
    static float applyRouteSum (float base, float sum, const juce::NormalisableRange<float>& range);

    juce::ValueTree toValueTree() const;
    void fromValueTree (const juce::ValueTree& tree);

    int getChangeCount() const noexcept { return changeCount.load(); }

    // Written by the audio thread once per block, read by the editor for drawing only.
    void setSourceValue (int source, float value) noexcept;
    float getSourceValue (int source) const noexcept;

    static const juce::Identifier routesType;
    static const juce::Identifier routeType;
    static const juce::Identifier sourceProperty, destProperty, depthProperty;

private:
    // True when a route from source leads to a destination starting with destPrefix. Caller holds the lock.
    bool anyRouteFrom (int source, const juce::String& destPrefix) const;
    std::vector<ModRoute> copyRoutesWhere (const std::function<bool (const ModRoute&)>& predicate) const;

    mutable juce::SpinLock lock;
    // A route with the hash of its destination, so scans compare numbers before text.
    struct Entry
    {
        Entry (ModRoute r) : route (std::move (r)), destHash (hashOf (route.dest)) {}
        ModRoute route;
        juce::int64 destHash;
    };

    std::vector<Entry> routes;
    std::array<std::atomic<float>, numModSources> sourceValues;
    std::atomic<int> changeCount { 0 };

    JUCE_DECLARE_NON_COPYABLE (ModMatrix)
};
