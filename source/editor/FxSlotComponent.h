#pragma once

#include "editor/BitcrusherUI.h"
#include "editor/ChorusUI.h"
#include "editor/DelayUI.h"
#include "editor/DistortionUI.h"
#include "editor/LabelledKnob.h"
#include "editor/PhaserUI.h"
#include "editor/ReverbUI.h"
#include "parameters/ParameterChoices.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ModMatrix;

// One effect slot: its title, the effect-type selector, the dry/wet mix knob and a panel for
// each effect type, of which only the selected type's panel shows.
class FxSlotComponent : public juce::Component
{
public:
    // One panel per effect type; "None" has none.
    static constexpr size_t numEffectPanels = ParameterChoices::numChoices<ParameterChoices::EffectType>() - 1;

    // slotPrefix is the slot's parameter prefix (ParameterIds::effectSlot).
    FxSlotComponent (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix,
                     const juce::String& title, ModMatrix& matrix);

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Shows the panel of the type the selector shows and hides the others.
    void updatePanelVisibility();

    // The panel of an effect type (ParameterChoices::EffectType), or nullptr for "None" and
    // anything outside the list.
    FxUIBase* panelForType (int typeIndex) noexcept;

    juce::Label titleLabel;
    juce::ComboBox typeBox;
    LabelledKnob mix;
    DelayUI delay;
    ReverbUI reverb;
    DistortionUI distortion;
    ChorusUI chorus;
    PhaserUI phaser;
    BitcrusherUI bitcrusher;

private:
    std::array<FxUIBase*, numEffectPanels> effectPanels() noexcept;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> typeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxSlotComponent)
};
