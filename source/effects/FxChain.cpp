/*
 * Runs the effect section once per block when the master switch is on; otherwise the buffer passes
 * untouched. The series slots process the buffer in place. The aux copy of the input, scaled by
 * send and receive, must be taken before that, runs through the aux slots in its own buffer and is
 * added back scaled by the return gain. addAuxBus relies on copyToAuxBus having sized the aux
 * buffer to this block.
 */
#include "effects/FxChain.h"

#include "parameters/ParameterIds.h"

FxChain::FxChain (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix)
    : fxOn (tree, ParameterIds::fxOn),
      seriesOn (tree, ParameterIds::fxSeriesOn),
      auxOn (tree, ParameterIds::fxAuxOn),
      auxSend (tree, ParameterIds::auxSend),
      auxReceive (tree, ParameterIds::auxReceive),
      auxReturn (tree, ParameterIds::auxReturn),
      seriesSlots { FxSlot (tree, ParameterIds::seriesSlot (0), &matrix),
                    FxSlot (tree, ParameterIds::seriesSlot (1), &matrix),
                    FxSlot (tree, ParameterIds::seriesSlot (2), &matrix) },
      auxSlots { FxSlot (tree, ParameterIds::auxSlot (0), &matrix),
                 FxSlot (tree, ParameterIds::auxSlot (1), &matrix),
                 FxSlot (tree, ParameterIds::auxSlot (2), &matrix) }
{
    // The constructor lists exactly three slots per path, so the slot count must match the
    // parameter layout.
    static_assert (slotsPerPath == ParameterIds::numSeriesSlots && slotsPerPath == ParameterIds::numAuxSlots);
}

void FxChain::prepare (const juce::dsp::ProcessSpec& spec)
{
    for (auto* path : { &seriesSlots, &auxSlots })
        for (auto& slot : *path)
            slot.prepare (spec);

    // Sized here so the per-block resize in copyToAuxBus normally finds enough room already.
    auxBuffer.setSize (static_cast<int> (spec.numChannels), static_cast<int> (spec.maximumBlockSize));
}

void FxChain::process (juce::AudioBuffer<float>& buffer)
{
    if (! fxOn.isOn())
        return;

    // Read as plain values, not through the modulation matrix.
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
        // auxBuffer has this block's channel count and length, set by copyToAuxBus just above.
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
        // Send and receive multiply, so send 0.5 with receive 0.5 feeds the aux slots a quarter of
        // the input level.
        auxBuffer.applyGain (channel, 0, buffer.getNumSamples(), send);
        auxBuffer.applyGain (channel, 0, buffer.getNumSamples(), receive);
    }
}

void FxChain::addAuxBus (juce::AudioBuffer<float>& buffer, float returnGain) noexcept
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        // The return gain is applied to auxBuffer in place, so afterwards it no longer holds the
        // raw aux output.
        auxBuffer.applyGain (channel, 0, buffer.getNumSamples(), returnGain);
        buffer.addFrom (channel, 0, auxBuffer, channel, 0, buffer.getNumSamples());
    }
}
