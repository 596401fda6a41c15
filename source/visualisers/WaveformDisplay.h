#pragma once

#include "visualisers/SharedTimer.h"

#include <juce_audio_processors/juce_audio_processors.h>

// One cycle of an oscillator's wave shape, including the effect of its width control, drawn from
// the oscillator's wave and width parameters (not from audio). It redraws only when one of the
// two changes.
class WaveformDisplay : public juce::Component,
                        public SharedTimer
{
public:
    static constexpr int refreshIntervalMs = 33;

    WaveformDisplay (juce::AudioProcessorValueTreeState& tree,
                     const juce::String& waveParameterId,
                     const juce::String& widthParameterId);

    // Takes the current wave and width; true when either differs from what is shown.
    bool refresh();

    int getShownWave() const noexcept { return shownWave; }
    float getShownWidth() const noexcept { return shownWidth; }

    // The wave's value at phase t (0 .. 1) for a width s; 0 for a wave index outside the list.
    static float valueAt (int wave, float s, float t) noexcept;

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    const std::atomic<float>* waveValue;
    const std::atomic<float>* widthValue;
    int shownWave = -1;
    float shownWidth = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformDisplay)
};
