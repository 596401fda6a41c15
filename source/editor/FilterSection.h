#pragma once

#include "editor/FilterComponent.h"
#include "editor/LabelledKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class ModMatrix;

// The filter column: the two voice filters' panels stacked above a row with the filter-routing
// knob (parallel at its left end, serial at its right) and the aux-send knob.
class FilterSection : public juce::Component
{
public:
    FilterSection (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix);

    void paint (juce::Graphics& g) override;
    void resized() override;

    FilterComponent filter1, filter2;
    LabelledKnob routing, auxSend;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterSection)
};
