#pragma once

#include "core/AudioPluginAudioProcessor.h"

// Gives a processor a sound with many distinct routes (every source to a run of destinations,
// with depths of both signs), as a large hand-made sound has. Returns the number of routes held.
inline size_t addManyRoutes (AudioPluginAudioProcessor& processor, int count)
{
    processor.modMatrix.fromValueTree (juce::ValueTree (ModMatrix::routesType)); // none to start with

    int added = 0;
    for (auto* parameter : processor.getParameters())
    {
        const auto& id = dynamic_cast<juce::RangedAudioParameter&> (*parameter).paramID;
        for (int source = 0; source < numModSources && added < count; ++source, ++added)
            processor.modMatrix.addRoute (source, id, (float) (added % 19 - 9) / 10.0f);
    }

    return processor.modMatrix.getRoutes().size();
}
