#pragma once

#include "editor/LfoComponent.h"

#include <array>
#include <memory>

// The "LFOs" tab: the panels of the three LFOs side by side.
class LfoTabComponent : public juce::Component
{
public:
    LfoTabComponent (juce::AudioProcessorValueTreeState& tree, AudioPluginAudioProcessor& processor, ModMatrix& matrix);

    void resized() override;

    LfoComponent& getPanel (int lfoIndex) { return *panels[(size_t) lfoIndex]; }

private:
    std::array<std::unique_ptr<LfoComponent>, 3> panels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoTabComponent)
};
