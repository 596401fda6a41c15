#pragma once

#include "visualisers/SharedTimer.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class AudioPluginAudioProcessor;

// The dry output's magnitude spectrum on a log-frequency axis from 20 Hz to 20 kHz over 80 dB,
// taken block by block from the processor's analysis tap.
class SpectrumAnalyzerComponent : public juce::Component,
                                  public SharedTimer
{
public:
    static constexpr int refreshIntervalMs = 16;
    static constexpr float lowestFrequency = 20.0f;
    static constexpr float highestFrequency = 20000.0f;
    static constexpr float floorDecibels = -80.0f;

    explicit SpectrumAnalyzerComponent (AudioPluginAudioProcessor& processorToShow);

    // Analyses the block the tap has handed over, if there is one, and hands the buffer back.
    // True when a new spectrum is ready to be drawn.
    bool analyseReadyBlock();

    void paint (juce::Graphics& g) override;

private:
    static constexpr int numShownBins = 1024;

    void timerCallback() override;
    juce::Path spectrumPath (float w, float h) const;

    AudioPluginAudioProcessor& processor;
    juce::dsp::FFT fft;
    juce::dsp::WindowingFunction<float> window;
    // Magnitudes of bins 0 .. 1023 from the last analysed block. The tap's own buffer belongs to
    // the audio thread again as soon as it is handed back, so drawing works from this copy.
    std::array<float, numShownBins> magnitudes {};
    // Whether the last analysed block changed the magnitudes: a steady tone or silence gives
    // the same spectrum block after block, and an unchanged picture is not drawn again.
    bool lastBlockChangedSpectrum = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumAnalyzerComponent)
};
