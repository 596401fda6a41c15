/*
 * Renders a phrase through a processor with fixed settings and reduces the result to decibel
 * figures. render hands the phrase to OfflineRenderer at the shared 48 kHz rate with 512-sample
 * blocks. phraseLoudness then finds the last note-off and takes the RMS of the rendered buffer up
 * to that point, while peakDecibels looks at the whole buffer, tail included. Every level passes
 * through toDecibels, so silence always comes back as the same -200 floor.
 */
#include "SoundAudition.h"

#include "OfflineRenderer.h"

#include <cmath>

namespace
{
    constexpr float silenceDecibels = -200.0f;

    float toDecibels (double gain)
    {
        // Zero or negative gain has no logarithm, so it maps to the floor instead of minus
        // infinity.
        return gain > 0.0 ? static_cast<float> (20.0 * std::log10 (gain)) : silenceDecibels;
    }
}

namespace SoundAudition
{
    juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::MidiMessageSequence& phrase,
                                     double tailSeconds)
    {
        OfflineRenderer::Settings settings;
        settings.sampleRate = sampleRate;
        settings.blockSize = 512;
        settings.tailSeconds = tailSeconds;
        return OfflineRenderer (processor, settings).render (phrase);
    }

    double lastNoteOffSeconds (const juce::MidiMessageSequence& phrase)
    {
        double last = 0.0;
        for (const auto* event : phrase)
            if (event->message.isNoteOff())
                last = juce::jmax (last, event->message.getTimeStamp());
        return last;
    }

    float rmsDecibels (const juce::AudioBuffer<float>& audio, int start, int end)
    {
        // Clamping keeps the range inside the buffer, and end never falls below start: with 48000
        // samples, start -10 and end 60000 become 0 and 48000.
        start = juce::jlimit (0, audio.getNumSamples(), start);
        end = juce::jlimit (start, audio.getNumSamples(), end);
        if (end == start || audio.getNumChannels() == 0)
            return silenceDecibels;

        double sum = 0.0;
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            for (int i = start; i < end; ++i)
                sum += static_cast<double> (audio.getSample (channel, i)) * audio.getSample (channel, i);

        // Mean square over every sample of every channel: a stereo buffer holding 0.5 everywhere
        // gives sqrt (0.25) = 0.5, about -6.02 dB.
        return toDecibels (std::sqrt (sum / ((end - start) * audio.getNumChannels())));
    }

    float peakDecibels (const juce::AudioBuffer<float>& audio)
    {
        return toDecibels (audio.getMagnitude (0, audio.getNumSamples()));
    }

    float phraseLoudness (const juce::AudioBuffer<float>& audio, const juce::MidiMessageSequence& phrase)
    {
        // Timestamps are taken as seconds and truncated to samples, so a last note-off at 2.5 s
        // gives end 120000. A phrase with no note-off gives end 0 and so the -200 floor.
        return rmsDecibels (audio, 0, static_cast<int> (lastNoteOffSeconds (phrase) * sampleRate));
    }
}
