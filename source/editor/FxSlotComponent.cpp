/*
 * Builds one effect slot from its parameter prefix: a title, a type selector bound to the slot's
 * type parameter, a mix knob, and one panel per effect type, with all the panels stacked in the
 * same area. The selector's change callback turns the selected item ID back into a choice index,
 * picks that type's panel and hides the rest, so at most one panel shows. The layout puts the
 * title and selector on top and keeps a column on the right for the mix knob.
 */
#include "editor/FxSlotComponent.h"

#include "parameters/ParameterIds.h"

namespace
{
    namespace Suffix = ParameterIds::EffectSuffix;
    using ParameterChoices::EffectType;

    constexpr int inset = 5;
    constexpr int titleHeight = 20;
    constexpr int typeBoxHeight = 28;
    constexpr int typeBoxGap = 5;
    constexpr int mixColumnWidth = 60;
    constexpr float cornerSize = 5.0f;

    const juce::Colour slotColour = juce::Colours::white.withAlpha (0.05f);

    // In the order of the effect types' choice list, item IDs from 1.
    const juce::StringArray typeNames { "None", "Delay", "Reverb", "Distortion", "Chorus", "Phaser", "Bitcrusher" };
}

// Each panel gets the same prefix, so it addresses only this slot's parameters; only the first
// three panels also take the modulation matrix.
FxSlotComponent::FxSlotComponent (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix,
                                  const juce::String& title, ModMatrix& matrix)
    : mix (tree, matrix, slotPrefix + Suffix::mix, "Mix"),
      delay (tree, slotPrefix, matrix),
      reverb (tree, slotPrefix, matrix),
      distortion (tree, slotPrefix, matrix),
      chorus (tree, slotPrefix),
      phaser (tree, slotPrefix),
      bitcrusher (tree, slotPrefix)
{
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setFont (juce::Font (14.0f, juce::Font::bold));
    addAndMakeVisible (titleLabel);

    typeBox.addItemList (typeNames, 1);
    addAndMakeVisible (typeBox);
    // The attachment is made after the items are added, so the parameter's current value has an
    // item to select.
    typeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        tree, slotPrefix + Suffix::type, typeBox);

    FxUIBase::addKnob (mix, *this);

    for (auto* panel : effectPanels())
        addAndMakeVisible (panel);

    // A type chosen anywhere (the box, a preset, a restored state) reaches the box through its
    // attachment, which notifies synchronously on the message thread.
    typeBox.onChange = [this] { updatePanelVisibility(); };
    // The attachment picked its initial item before onChange was set, so the panels are matched to
    // it once here.
    updatePanelVisibility();
}

FxUIBase* FxSlotComponent::panelForType (int typeIndex) noexcept
{
    switch (ParameterChoices::fromIndex<EffectType> (typeIndex))
    {
        case EffectType::delay:      return &delay;
        case EffectType::reverb:     return &reverb;
        case EffectType::distortion: return &distortion;
        case EffectType::chorus:     return &chorus;
        case EffectType::phaser:     return &phaser;
        case EffectType::bitcrusher: return &bitcrusher;
        case EffectType::none:       break;
    }
    return nullptr;
}

std::array<FxUIBase*, FxSlotComponent::numEffectPanels> FxSlotComponent::effectPanels() noexcept
{
    return { &delay, &reverb, &distortion, &chorus, &phaser, &bitcrusher };
}

void FxSlotComponent::updatePanelVisibility()
{
    // Item IDs run one above the choice indices; no selection (ID 0) shows no panel either.
    const auto* selected = panelForType (typeBox.getSelectedId() - 1);

    // All panels share one area; visibility alone decides which one is seen.
    for (auto* panel : effectPanels())
        panel->setVisible (panel == selected);
}

void FxSlotComponent::paint (juce::Graphics& g)
{
    g.setColour (slotColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerSize);
}

void FxSlotComponent::resized()
{
    auto area = getLocalBounds().reduced (inset);
    titleLabel.setBounds (area.removeFromTop (titleHeight));
    typeBox.setBounds (area.removeFromTop (typeBoxHeight));
    area.removeFromTop (typeBoxGap);

    // The mix column is cut from the right first, and the panels get what remains.
    FxUIBase::layoutKnob (mix, area.removeFromRight (mixColumnWidth));

    for (auto* panel : effectPanels())
        panel->setBounds (area);
}
