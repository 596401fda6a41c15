#include "effects/FxChain.h"

FxChain::FxChain (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix)
    : fxOn (tree, "FX_ON"),
      seriesOn (tree, "FX_SERIES_ON"),
      auxOn (tree, "FX_AUX_ON"),
      auxSend (tree, "AUX_SEND"),
      auxReceive (tree, "AUX_RECEIVE"),
      auxReturn (tree, "AUX_RETURN"),
      seriesSlots { FxSlot (tree, "S1_", &matrix), FxSlot (tree, "S2_", &matrix), FxSlot (tree, "S3_", &matrix) },
      auxSlots { FxSlot (tree, "A1_", &matrix), FxSlot (tree, "A2_", &matrix), FxSlot (tree, "A3_", &matrix) }
{
}

void FxChain::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto* path : { &seriesSlots, &auxSlots })
        for (auto& slot : *path)
            slot.prepare (spec);

    auxBuffer.setSize (static_cast<int> (spec.numChannels), static_cast<int> (spec.maximumBlockSize));
}

void FxChain::process (juce::AudioBuffer<float>& buffer)
{
    if (! fxOn.isOn())
        return;

    const float send = auxSend.raw();
    const float receive = auxReceive.raw();
    const float returnGain = auxReturn.raw();
    const bool runSeries = seriesOn.isOn();
    const bool runAux = auxOn.isOn();

    // The aux bus starts from the signal before the series slots change it in place.
    if (runAux)
        copyToAuxBus (buffer, send, receive);

    if (runSeries)
        runPath (seriesSlots, buffer);

    if (runAux)
    {
        runPath (auxSlots, auxBuffer);
        addAuxBus (buffer, returnGain);
    }
}

void FxChain::runPath (SlotPath& slots, juce::AudioBuffer<float>& buffer)
{
    juce::dsp::AudioBlock<float> block (buffer);
    const juce::dsp::ProcessContextReplacing<float> context (block);

    for (auto& slot : slots)
        slot.process (context);
}

void FxChain::copyToAuxBus (const juce::AudioBuffer<float>& buffer, float send, float receive)
{
    // Only a block larger than the prepared size can make this allocate.
    auxBuffer.setSize (buffer.getNumChannels(), buffer.getNumSamples(), false, false, true);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auxBuffer.copyFrom (channel, 0, buffer, channel, 0, buffer.getNumSamples());
        auxBuffer.applyGain (channel, 0, buffer.getNumSamples(), send);
        auxBuffer.applyGain (channel, 0, buffer.getNumSamples(), receive);
    }
}

void FxChain::addAuxBus (juce::AudioBuffer<float>& buffer, float returnGain) noexcept
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auxBuffer.applyGain (channel, 0, buffer.getNumSamples(), returnGain);
        buffer.addFrom (channel, 0, auxBuffer, channel, 0, buffer.getNumSamples());
    }
}
