/*
 * Builds a rack's slots, one per prefix, with titles numbered from 1, and lays them out as equal
 * columns across the rack, each inset on every side.
 */
#include "editor/FxRackComponent.h"

namespace
{
    constexpr int slotInset = 5;
}

FxRackComponent::FxRackComponent (juce::AudioProcessorValueTreeState& tree,
                                  const std::array<juce::String, numSlots>& slotPrefixes, ModMatrix& matrix)
{
    for (size_t i = 0; i < slots.size(); ++i)
    {
        slots[i] = std::make_unique<FxSlotComponent> (tree, slotPrefixes[i], "Slot " + juce::String ((int) i + 1), matrix);
        addAndMakeVisible (*slots[i]);
    }
}

void FxRackComponent::resized()
{
    auto area = getLocalBounds();
    const auto columnWidth = area.getWidth() / numSlots;

    for (size_t i = 0; i < slots.size(); ++i)
    {
        const auto isLast = i + 1 == slots.size();
        // The width rarely divides evenly: for 301 px over 3 slots the first two columns get 100
        // px and the last takes the 101 px left.
        const auto column = isLast ? area : area.removeFromLeft (columnWidth);
        slots[i]->setBounds (column.reduced (slotInset));
    }
}
