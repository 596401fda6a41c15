#pragma once

#include "editor/FxUIBase.h"
#include "editor/LabelledKnob.h"

#include <memory>

class ModMatrix;

// The distortion's controls: the curve selector, and drive, tone and output knobs.
class DistortionUI : public FxUIBase
{
public:
    DistortionUI (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix, ModMatrix& matrix);

    void resized() override;

    juce::Label typeLabel;
    juce::ComboBox typeBox;
    LabelledKnob drive, tone, output;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> typeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DistortionUI)
};
