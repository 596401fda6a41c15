#pragma once

#include "editor/KnobWithCaption.h"
#include "editor/ModulatableSlider.h"

// The knob of a modulation destination (with its route rings and route menu), its caption and
// its parameter binding.
class LabelledKnob : public KnobWithCaption<ModulatableSlider>
{
public:
    LabelledKnob (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix,
                  const juce::String& parameterId, const juce::String& captionText)
        : KnobWithCaption (tree, parameterId, captionText, matrix, parameterId)
    {
    }
};
