/*
 * Renders a note list through a processor harness block by block and collects the stereo output.
 * The recording's lead-in (leadInBlocks whole blocks) is counted in every index, so note times and
 * the total length are offsets after that silence. Notes are scheduled at their exact sample
 * offset inside the block that contains them.
 */
#include "Performance.h"

StereoRecording recordPerformance (ProcessorHarness& harness, const std::vector<PlayedNote>& notes, double seconds,
                                   int leadInBlocks)
{
    StereoRecording recording;
    recording.sampleRate = harness.getSampleRate();
    recording.leadInSamples = leadInBlocks * harness.getBlockSize();

    const int total = recording.indexAt (seconds);
    const int blockSize = harness.getBlockSize();
    recording.left.reserve ((size_t) total);
    recording.right.reserve ((size_t) total);

    // The last block is cut short; with seconds = 0.6, 48 kHz, 480-sample blocks and the default
    // two lead-in blocks, total is 29760 and every block is full.
    for (int blockStart = 0; blockStart < total; blockStart += blockSize)
    {
        const int n = juce::jmin (blockSize, total - blockStart);
        const auto inThisBlock = [&] (double eventSeconds, int& offset)
        {
            offset = recording.indexAt (eventSeconds) - blockStart;
            // A negative time, such as the default offSeconds of -1, never matches, so that note
            // is held to the end.
            return eventSeconds >= 0.0 && offset >= 0 && offset < n;
        };

        for (const auto& note : notes)
        {
            int offset = 0;
            if (inThisBlock (note.offSeconds, offset))
                harness.noteOff (note.noteNumber, offset);
            if (inThisBlock (note.onSeconds, offset))
                harness.noteOn (note.noteNumber, note.velocity, offset);
        }

        const auto& block = harness.renderBlock (n);
        // Right is read from the last channel, so a one-channel block gives the same samples on
        // both sides.
        const int lastChannel = block.getNumChannels() - 1;
        recording.left.insert (recording.left.end(), block.getReadPointer (0), block.getReadPointer (0) + n);
        recording.right.insert (recording.right.end(), block.getReadPointer (lastChannel),
                                block.getReadPointer (lastChannel) + n);
    }

    return recording;
}
