#pragma once

#include "visualisers/SharedTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class AudioPluginAudioProcessor;

// The last triggered 512-sample capture of the dry output, as a trace across the full width.
class OscilloscopeComponent : public juce::Component,
                              public SharedTimer
{
public:
    static constexpr int refreshIntervalMs = 16;
    static constexpr int traceLength = 512;

    explicit OscilloscopeComponent (AudioPluginAudioProcessor& processorToShow);

    // Takes the capture buffer as it is now (possibly a capture in progress); true when it
    // differs from the trace shown.
    bool takeLatestTrace();

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    AudioPluginAudioProcessor& processor;
    std::array<float, traceLength> trace {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscilloscopeComponent)
};
