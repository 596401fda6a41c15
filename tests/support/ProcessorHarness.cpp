/*
 * Prepares one processor for a fixed rate, block size and single output bus, then drives it.
 * Parameter helpers go through the shared parameter-access functions. Notes are queued in the MIDI
 * buffer at sample positions, and rendering hands the buffer and that MIDI to processBlock.
 */
#include "support/ProcessorHarness.h"

#include "support/ParameterAccess.h"

ProcessorHarness::ProcessorHarness (double rate, int size, int numChannels)
    : buffer (numChannels, size), sampleRate (rate), blockSize (size)
{
    // One channel gives a mono bus; any other count asks for stereo.
    const auto layout = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    // Channel counts, rate and bus layout are all set before prepareToPlay, so the processor
    // prepares for them.
    processor.setPlayConfigDetails (0, numChannels, rate, size);
    juce::AudioProcessor::BusesLayout buses;
    buses.outputBuses.add (layout);
    processor.setBusesLayout (buses);
    processor.prepareToPlay (rate, size);

    // Like a host, keep the MIDI buffer's storage allocated up front, so allocation counts
    // around a block measure the processor and not the events a test adds.
    midi.ensureSize (4096);
}

void ProcessorHarness::setParameter (const juce::String& id, float plainValue)
{
    setPlainParameter (processor.parameters, id, plainValue);
}

float ProcessorHarness::getParameter (const juce::String& id) const
{
    return rawParameter (processor.parameters, id);
}

void ProcessorHarness::noteOn (int note, float velocity, int samplePosition)
{
    midi.addEvent (juce::MidiMessage::noteOn (1, note, velocity), samplePosition);
}

void ProcessorHarness::noteOff (int note, int samplePosition)
{
    midi.addEvent (juce::MidiMessage::noteOff (1, note), samplePosition);
}

const juce::AudioBuffer<float>& ProcessorHarness::renderBlock (int numSamples)
{
    // A negative count, such as the default -1, renders the prepared block size: renderBlock() at
    // the default 512 renders 512 samples.
    const int n = numSamples < 0 ? blockSize : numSamples;
    // avoidReallocating keeps the storage when the block shrinks, so alternating block sizes do
    // not allocate during rendering.
    buffer.setSize (buffer.getNumChannels(), n, false, false, true);
    processor.processBlock (buffer, midi);
    return buffer;
}

std::vector<float> ProcessorHarness::renderSamples (int totalSamples, int channel)
{
    std::vector<float> result;
    result.reserve ((size_t) totalSamples);

    while ((int) result.size() < totalSamples)
    {
        // The last block is cut to what remains: 1000 samples at block size 512 render 512, then
        // 488.
        const int n = juce::jmin (blockSize, totalSamples - (int) result.size());
        const auto& block = renderBlock (n);
        const float* data = block.getReadPointer (channel);
        result.insert (result.end(), data, data + n);
    }

    return result;
}
