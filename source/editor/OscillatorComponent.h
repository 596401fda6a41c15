#pragma once

#include "editor/LabelledKnob.h"
#include "visualisers/WaveformDisplay.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ModMatrix;

// One oscillator's row in an engine panel: title, tuning knobs, a preview of the wave, the wave
// box and the width, level and FM amount knobs.
class OscillatorComponent : public juce::Component
{
public:
    // prefix is the oscillator's parameter prefix (ParameterIds::oscillator).
    OscillatorComponent (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix,
                         const juce::String& title, ModMatrix& matrix);

    void resized() override;

    // The width of each knob column for a row of the given width.
    static int knobColumnWidth (int rowWidth);

    juce::Label titleLabel;
    juce::ComboBox waveBox;
    LabelledKnob width, level, fmAmount, coarse, fine;
    std::unique_ptr<WaveformDisplay> preview;

private:
    // Width shapes only the triangle and the square.
    void enableWidthForWave();

    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> waveAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscillatorComponent)
};
