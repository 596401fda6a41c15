/*
 * Each slot builds one processor of every effect type once, with the slot's prefix, matrix and
 * tree. Per block, process reads the type and finds its processor by position in the type list. It
 * resets that processor when the type differs from the last one run. It then copies the input as
 * the dry signal, lets the processor write the wet signal in place and crossfades the two by the
 * modulated mix.
 */
#include "effects/FxSlot.h"

#include "effects/BitcrusherFx.h"
#include "effects/ChorusFx.h"
#include "effects/DelayFx.h"
#include "effects/DistortionFx.h"
#include "effects/PhaserFx.h"
#include "effects/ReverbFx.h"
#include "parameters/ParameterIds.h"

FxSlot::FxSlot (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix, ModMatrix* matrix)
    : modMatrix (matrix),
      parameterTree (&tree),
      prefix (slotPrefix),
      typeParameter (tree, slotPrefix + ParameterIds::EffectSuffix::type),
      mixParameter (tree, slotPrefix + ParameterIds::EffectSuffix::mix)
{
    createProcessors();
}

void FxSlot::createProcessors()
{
    // In the order of the type list after "None".
    auto& tree = *parameterTree;
    // processorFor maps type index n to processors[n - 1], so this order must follow the type list
    // exactly.
    processors = { std::make_unique<DelayFx> (tree, prefix),
                   std::make_unique<ReverbFx> (tree, prefix),
                   std::make_unique<DistortionFx> (tree, prefix),
                   std::make_unique<ChorusFx> (tree, prefix),
                   std::make_unique<PhaserFx> (tree, prefix),
                   std::make_unique<BitcrusherFx> (tree, prefix) };

    for (auto& processor : processors)
    {
        // Both pointers are needed: modulatedValue reads the routes only once the tree pointer is
        // set.
        processor->setModMatrix (modMatrix);
        processor->setParameterTree (parameterTree);
    }
}

void FxSlot::prepare (const juce::dsp::ProcessSpec& spec)
{
    dryBuffer.setSize (static_cast<int> (spec.numChannels), static_cast<int> (spec.maximumBlockSize));

    for (auto& processor : processors)
        processor->prepare (spec);
}

void FxSlot::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto type = typeParameter.choice<Type>();
    if (type == Type::none)
        return; // passing through "None" does not count as a change of type

    auto* processor = processorFor (type);
    // A type index past the processor array gives nullptr and the block passes unchanged.
    if (processor == nullptr)
        return;

    if (type != lastType)
    {
        // Clears whatever state this processor kept from its last use before it runs again.
        processor->reset();
        lastType = type;
    }

    auto& block = context.getOutputBlock();
    // The dry copy must be taken before process overwrites the block.
    copyToDryBuffer (block);
    processor->process (context);
    blendWithDry (block, mixParameter.modulated (modMatrix));
}

FxProcessorBase* FxSlot::processorFor (Type type) const noexcept
{
    const int index = ParameterChoices::indexOf (type);
    if (index <= ParameterChoices::indexOf (Type::none) || index >= numTypes)
        return nullptr;

    return processors[static_cast<size_t> (index - 1)].get();
}

void FxSlot::copyToDryBuffer (const juce::dsp::AudioBlock<float>& block)
{
    // Only a block larger than the prepared size can make this allocate.
    dryBuffer.setSize (static_cast<int> (block.getNumChannels()), static_cast<int> (block.getNumSamples()),
                       false, false, true);
    juce::dsp::AudioBlock<float> (dryBuffer).copyFrom (block);
}

void FxSlot::blendWithDry (juce::dsp::AudioBlock<float>& block, float mix) const noexcept
{
    // Linear crossfade: mix 0.25 gives 0.75 × dry + 0.25 × wet, and mix 1 gives the wet signal
    // alone.
    const float dryGain = 1.0f - mix;

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* wet = block.getChannelPointer (channel);
        const auto* dry = dryBuffer.getReadPointer (static_cast<int> (channel));

        for (size_t i = 0; i < block.getNumSamples(); ++i)
            wet[i] = dry[i] * dryGain + wet[i] * mix;
    }
}
