#pragma once

#include "effects/FxSlot.h"

#include <array>

class ModMatrix;

// The effect section: three series slots and an auxiliary bus of three slots fed by a send.
// output = S3(S2(S1(in))) + return x A3(A2(A1(in x send x receive))), with a master switch and
// one switch for each path.
class FxChain
{
public:
    FxChain (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void process (juce::AudioBuffer<float>& buffer);

private:
    static constexpr size_t slotsPerPath = 3;
    using SlotPath = std::array<FxSlot, slotsPerPath>;

    static void runPath (SlotPath& slots, juce::AudioBuffer<float>& buffer);
    void copyToAuxBus (const juce::AudioBuffer<float>& buffer, float send, float receive);
    void addAuxBus (juce::AudioBuffer<float>& buffer, float auxReturn) noexcept;

    ParameterHandle fxOn, seriesOn, auxOn, auxSend, auxReceive, auxReturn;
    SlotPath seriesSlots, auxSlots;
    juce::AudioBuffer<float> auxBuffer;
};
