/*
 * Builds the envelopes tab with three EnvelopeComponent panels, the amplitude envelope followed by
 * the two modulation envelopes. Each panel uses its parameter prefix as its component ID, and the
 * panels are laid out in equal columns.
 */
#include "editor/EnvelopeTabComponent.h"

#include "parameters/ParameterIds.h"

EnvelopeTabComponent::EnvelopeTabComponent (juce::AudioProcessorValueTreeState& tree)
{
    // The prefix list below is written out for exactly three panels, so this fails to compile if
    // the count of modulation envelopes changes.
    static_assert (std::tuple_size<decltype (panels)>::value == 1 + ParameterIds::numModEnvelopes);

    const juce::String prefixes[] = { ParameterIds::ampEnvelope, ParameterIds::modEnvelope (0), ParameterIds::modEnvelope (1) };
    for (size_t index = 0; index < panels.size(); ++index)
    {
        auto& panel = panels[index];
        panel = std::make_unique<EnvelopeComponent> (tree, prefixes[index]);
        panel->setComponentID (prefixes[index]);
        addAndMakeVisible (*panel);
    }
}

void EnvelopeTabComponent::resized()
{
    auto area = getLocalBounds();
    const auto columnWidth = area.getWidth() / 3;

    for (auto& panel : panels)
    {
        // The last panel takes all remaining width, so any remainder from the division goes to it.
        // For example, 1000 pixels give 333, 333 and 334, each inset by 4.
        auto column = panel == panels.back() ? area : area.removeFromLeft (columnWidth);
        panel->setBounds (column.reduced (4));
    }
}
