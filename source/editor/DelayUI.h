#pragma once

#include "editor/FxUIBase.h"
#include "editor/LabelledKnob.h"

#include <memory>

class ModMatrix;

// The delay's controls: left and right time, offset, feedback, volume, high-pass and low-pass
// knobs, and the ping-pong and link switches.
class DelayUI : public FxUIBase
{
public:
    DelayUI (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix, ModMatrix& matrix);

    void resized() override;

    LabelledKnob timeLeft, timeRight, offset, feedback, volume, highPass, lowPass;
    juce::ToggleButton pingPongButton { "Ping Pong" };
    juce::ToggleButton linkButton { "Link L/R" };

private:
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    std::unique_ptr<ButtonAttachment> pingPongAttachment, linkAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayUI)
};
