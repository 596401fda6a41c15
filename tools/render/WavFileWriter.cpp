/*
 * Encodes a float buffer as WAV at the bit depth chosen in RenderOptions. write checks the target
 * and its folder, then writes everything into a juce::TemporaryFile beside the target. Only after
 * the writer has been destroyed does it ask the temporary file to replace the target. Every
 * failure returns false with a one-line message in error.
 */
#include "WavFileWriter.h"

int WavFileWriter::bitsPerSample (RenderOptions::SampleFormat format)
{
    switch (format)
    {
        case RenderOptions::SampleFormat::int16:   return 16;
        case RenderOptions::SampleFormat::int24:   return 24;
        case RenderOptions::SampleFormat::float32: return 32; // JUCE writes 32-bit WAV as IEEE float
    }
    // Reached only for a value outside the three enumerators; it falls back to 24 bits.
    return 24;
}

bool WavFileWriter::write (const juce::AudioBuffer<float>& audio, double sampleRate, RenderOptions::SampleFormat format,
                           const juce::File& target, juce::String& error)
{
    if (target.isDirectory())
    {
        error = "output is a directory: " + target.getFullPathName();
        return false;
    }
    if (! target.getParentDirectory().isDirectory())
    {
        error = "output folder does not exist: " + target.getParentDirectory().getFullPathName();
        return false;
    }

    // If any step below returns early, the temporary file's destructor removes it, so the target
    // itself is left untouched.
    juce::TemporaryFile temporary (target);
    {
        auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
        if (! stream->openedOk())
        {
            error = "cannot write " + temporary.getFile().getFullPathName() + ": "
                    + stream->getStatus().getErrorMessage();
            return false;
        }

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate,
                                                                              (unsigned int) audio.getNumChannels(),
                                                                              bitsPerSample (format), {}, 0));
        if (writer == nullptr)
        {
            error = "cannot create a WAV writer for this format";
            return false;
        }
        // Ownership passes only once a writer exists; if createWriterFor fails, the unique_ptr
        // still holds the stream and deletes it on return.
        stream.release(); // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()) || ! writer->flush())
        {
            error = "writing " + target.getFullPathName() + " failed (disk full?)";
            return false;
        }
    }

    // The inner scope has ended, so the writer and the stream it owns are destroyed and the file
    // closed before it is moved over the target.
    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot move the rendered file into place at " + target.getFullPathName();
        return false;
    }

    return true;
}
