#pragma once

#include "editor/FxSlotComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ModMatrix;

// Three effect slots side by side, titled "Slot 1" to "Slot 3": the series chain or the aux bus.
class FxRackComponent : public juce::Component
{
public:
    static constexpr int numSlots = 3;

    // slotPrefixes are the parameter prefixes of the three slots, left to right.
    FxRackComponent (juce::AudioProcessorValueTreeState& tree, const std::array<juce::String, numSlots>& slotPrefixes,
                     ModMatrix& matrix);

    void resized() override;

    FxSlotComponent& slot (int index) { return *slots[(size_t) index]; }

private:
    std::array<std::unique_ptr<FxSlotComponent>, numSlots> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxRackComponent)
};
