/*
 * Builds one LfoComponent per LFO, each bound to its index's parameter prefix and given that
 * prefix as component ID, and lays the panels out as equal columns across the tab.
 */
#include "editor/LfoTabComponent.h"

#include "parameters/ParameterIds.h"

LfoTabComponent::LfoTabComponent (juce::AudioProcessorValueTreeState& tree, AudioPluginAudioProcessor& processor, ModMatrix& matrix)
{
    // The fixed panel count must equal the LFO count, or the loop would run past the array or
    // leave a null panel for resized to dereference.
    static_assert (std::tuple_size<decltype (panels)>::value == ParameterIds::numLfos);

    for (int index = 0; index < ParameterIds::numLfos; ++index)
    {
        auto& panel = panels[(size_t) index];
        panel = std::make_unique<LfoComponent> (tree, processor, matrix, ParameterIds::lfo (index),
                                                "LFO " + juce::String (index + 1), index);
        panel->setComponentID (ParameterIds::lfo (index));
        addAndMakeVisible (*panel);
    }
}

void LfoTabComponent::resized()
{
    auto area = getLocalBounds().reduced (5);
    const auto columnWidth = area.getWidth() / 3;

    for (auto& panel : panels)
    {
        // The last panel takes whatever width is left, so the remainder of dividing by three is
        // not lost: a 302-pixel area gives 100, 100 and 102.
        auto column = panel == panels.back() ? area : area.removeFromLeft (columnWidth);
        panel->setBounds (column.reduced (4));
    }
}
