#pragma once

#include "editor/FxUIBase.h"
#include "editor/LabelledKnob.h"

#include <memory>

class ModMatrix;

// The reverb's controls: size, damping and width knobs and the freeze switch.
class ReverbUI : public FxUIBase
{
public:
    ReverbUI (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix, ModMatrix& matrix);

    void resized() override;

    LabelledKnob size, damping, width;
    juce::ToggleButton freezeButton { "Freeze" };

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> freezeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReverbUI)
};
