#pragma once

#include "effects/FxProcessorBase.h"
#include "parameters/ParameterChoices.h"

#include <array>
#include <memory>

// One effect slot: owns one processor of each type, runs the one its type parameter selects and
// blends the result with the slot's input by the slot's mix. All processors exist from
// construction, so a type change only selects and resets one.
class FxSlot
{
public:
    using Type = ParameterChoices::EffectType;
    static constexpr int numTypes = ParameterChoices::numChoices<Type>();

    FxSlot (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix, ModMatrix* matrix);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void process (const juce::dsp::ProcessContextReplacing<float>& context);

private:
    void createProcessors();
    FxProcessorBase* processorFor (Type type) const noexcept;
    void copyToDryBuffer (const juce::dsp::AudioBlock<float>& block);
    void blendWithDry (juce::dsp::AudioBlock<float>& block, float mix) const noexcept;

    ModMatrix* modMatrix;
    juce::AudioProcessorValueTreeState* parameterTree;
    juce::String prefix;
    ParameterHandle typeParameter, mixParameter;
    std::array<std::unique_ptr<FxProcessorBase>, numTypes - 1> processors;
    juce::AudioBuffer<float> dryBuffer;
    Type lastType = Type::none; // none until a processor has run
};
