#pragma once

#include "editor/EnvelopeComponent.h"

#include <array>
#include <memory>

// The "Envelopes" tab: the amplitude envelope's panel and the two modulation envelopes' panels
// side by side.
class EnvelopeTabComponent : public juce::Component
{
public:
    explicit EnvelopeTabComponent (juce::AudioProcessorValueTreeState& tree);

    void resized() override;

private:
    std::array<std::unique_ptr<EnvelopeComponent>, 3> panels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeTabComponent)
};
