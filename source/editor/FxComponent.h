#pragma once

#include "editor/FxRackComponent.h"
#include "editor/KnobWithCaption.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ModMatrix;

// The effect section's tab: buttons that switch between the series rack and the aux rack, each
// with the power switch of its chain, and the aux bus's receive and return knobs, which show only
// with the aux rack. Every new tab starts on the series rack.
class FxComponent : public juce::Component
{
public:
    FxComponent (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix);

    void resized() override;

    void showSeriesRack();
    void showAuxRack();

    juce::TextButton seriesButton { "Series FX" };
    juce::TextButton auxButton { "Aux FX" };
    juce::ToggleButton seriesPowerButton, auxPowerButton;
    FxRackComponent seriesRack, auxRack;
    PlainLabelledKnob auxReceive, auxReturn;

private:
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    void addRackButton (juce::TextButton& button);
    void showRack (bool aux);

    std::unique_ptr<ButtonAttachment> seriesPowerAttachment, auxPowerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxComponent)
};
