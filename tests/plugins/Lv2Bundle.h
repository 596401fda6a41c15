#pragma once

#include "plugins/LilvHost.h"

#include <memory>

// The built LV2 bundle as the lilv tests host it, and the factory presets it was made from.
namespace Lv2Bundle
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    inline std::unique_ptr<LilvHost> host()
    {
        return std::make_unique<LilvHost> (juce::File (VELTHARI_LV2_BUNDLE), VELTHARI_LV2_URI, sampleRate, blockSize);
    }

    inline juce::File factoryPreset (const juce::String& label)
    {
        return juce::File (VELTHARI_FACTORY_PRESETS_DIR).getChildFile (label + ".preset");
    }

    inline void runSilentBlock (LilvHost& lv2)
    {
        juce::AudioBuffer<float> output (2, blockSize);
        lv2.run ({}, output, blockSize);
    }
}
