/*
 * Renders offline. render prepares the processor for non-realtime use, then loops over blocks
 * sized by nextBlockSize. For each block, addEventsForBlock fills a MidiBuffer with the events due
 * in it, the processor runs, and the block is appended to a growing output buffer. The index of
 * the next unplayed event is carried across blocks. The loop ends at the tail limit, or earlier
 * after enough silence once all events have played.
 */
#include "OfflineRenderer.h"

#include <cmath>

OfflineRenderer::OfflineRenderer (juce::AudioProcessor& processorToRender, const Settings& renderSettings)
    : processor (processorToRender), settings (renderSettings), blockSizeRandom (renderSettings.blockSizeSeed)
{
}

int OfflineRenderer::nextBlockSize()
{
    if (! settings.randomBlockSizes)
        return settings.blockSize;

    // nextInt(blockSize) gives 0 to blockSize-1, so sizes run from 1 to blockSize. The seeded
    // Random repeats the same sizes for the same seed.
    return 1 + blockSizeRandom.nextInt (settings.blockSize);
}

void OfflineRenderer::addEventsForBlock (const juce::MidiMessageSequence& events, int& nextEvent,
                                         juce::int64 blockStart, int blockLength, juce::MidiBuffer& midi) const
{
    const auto blockEnd = blockStart + blockLength;

    // Consumes events in sequence order from nextEvent. An event whose rounded sample position is
    // at or past the block end waits for a later block. At 48 kHz, an event at 0.0105 s lands on
    // sample 504 of a block starting at 0 with length 512, while one at 0.011 s (sample 528)
    // waits.
    while (nextEvent < events.getNumEvents())
    {
        const auto& message = events.getEventPointer (nextEvent)->message;
        const auto samplePosition = static_cast<juce::int64> (std::llround (message.getTimeStamp() * settings.sampleRate));
        if (samplePosition >= blockEnd)
            break;

        // Positions before the block start, such as negative time stamps, are clamped to offset 0.
        midi.addEvent (message, static_cast<int> (juce::jmax<juce::int64> (0, samplePosition - blockStart)));
        ++nextEvent;
    }
}

bool OfflineRenderer::isSilent (const juce::AudioBuffer<float>& block, int numSamples, float threshold)
{
    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        if (block.getMagnitude (channel, 0, numSamples) > threshold)
            return false;
    return true;
}

juce::AudioBuffer<float> OfflineRenderer::render (const juce::MidiMessageSequence& events, const ProgressCallback& progress)
{
    processor.setNonRealtime (true);
    processor.setPlayConfigDetails (0, settings.numChannels, settings.sampleRate, settings.blockSize);
    processor.prepareToPlay (settings.sampleRate, settings.blockSize);

    // For the demo phrase, the end time of 9.5 s at 48 kHz gives 456000 event samples, and the 4 s
    // tail adds 192000, so maximumSamples is 648000.
    const double lastEventSeconds = events.getNumEvents() > 0 ? events.getEndTime() : 0.0;
    const auto eventSamples = static_cast<juce::int64> (std::ceil (lastEventSeconds * settings.sampleRate));
    const auto maximumSamples = eventSamples + static_cast<juce::int64> (std::ceil (settings.tailSeconds * settings.sampleRate));
    const auto silenceSamplesToStop = static_cast<juce::int64> (settings.silenceSecondsToStop * settings.sampleRate);

    // The output starts at maximumSamples, capped at 1<<20 samples, and is doubled below as
    // needed.
    juce::AudioBuffer<float> output (settings.numChannels, static_cast<int> (juce::jmin<juce::int64> (maximumSamples, 1 << 20)));
    juce::AudioBuffer<float> block (settings.numChannels, settings.blockSize);
    juce::MidiBuffer midi;

    juce::int64 position = 0, silentSamples = 0;
    int nextEvent = 0;

    while (position < maximumSamples)
    {
        const int length = static_cast<int> (juce::jmin<juce::int64> (nextBlockSize(),
                                                                       maximumSamples - position));
        block.setSize (settings.numChannels, length, false, false, true);
        midi.clear();
        addEventsForBlock (events, nextEvent, position, length, midi);
        processor.processBlock (block, midi);

        // Growing keeps the existing samples and clears the new space; doubling never goes past
        // maximumSamples.
        if (position + length > output.getNumSamples())
            output.setSize (settings.numChannels, static_cast<int> (juce::jmin<juce::int64> (maximumSamples, output.getNumSamples() * 2LL)),
                            true, true, false);
        for (int channel = 0; channel < settings.numChannels; ++channel)
            output.copyFrom (channel, static_cast<int> (position), block, channel, 0, length);
        position += length;

        if (progress)
            progress (static_cast<double> (position) / static_cast<double> (maximumSamples));

        // Stop once every event has been played and the output has stayed silent long enough.
        silentSamples = isSilent (block, length, settings.silenceThreshold) ? silentSamples + length : 0;
        if (position >= eventSamples && nextEvent >= events.getNumEvents() && silentSamples >= silenceSamplesToStop)
            break;
    }

    processor.releaseResources();
    // Trims the buffer to the samples actually rendered, which is fewer than maximumSamples after
    // an early stop.
    output.setSize (settings.numChannels, static_cast<int> (position), true, true, false);
    return output;
}
