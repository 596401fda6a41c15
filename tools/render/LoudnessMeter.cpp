/*
 * Measures a rendered buffer. measure feeds the samples to a libebur128 state in interleaved
 * chunks, then reads the gated integrated loudness and each channel's true peak from that state.
 * It computes the DC offset directly from the buffer. Any value that cannot be measured stays at
 * LoudnessMeter::silence.
 */
#include "LoudnessMeter.h"

#include <ebur128.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
    float toDecibels (double gain)
    {
        // Converts amplitude to decibels, so 0.5 gives about -6.02. Zero or negative gain maps to
        // silence rather than to minus infinity.
        return gain > 0.0 ? static_cast<float> (20.0 * std::log10 (gain)) : LoudnessMeter::silence;
    }

    struct StateDeleter
    {
        // ebur128_destroy takes the address of the pointer, so the deleter passes the address of
        // its own copy.
        void operator() (ebur128_state* state) const { ebur128_destroy (&state); }
    };

    using MeterState = std::unique_ptr<ebur128_state, StateDeleter>;

    void addInterleaved (ebur128_state& state, const juce::AudioBuffer<float>& audio)
    {
        // libebur128 takes interleaved frames, so the planar channels are copied into one reused
        // buffer of 4096 frames at a time. For example, 10000 samples go in as 4096, 4096 and 1808
        // frames, and only the filled frames of the last chunk are passed.
        constexpr int chunk = 4096;
        const int channels = audio.getNumChannels();
        std::vector<float> frames (static_cast<size_t> (chunk * channels));
        for (int start = 0; start < audio.getNumSamples(); start += chunk)
        {
            const int length = juce::jmin (chunk, audio.getNumSamples() - start);
            for (int i = 0; i < length; ++i)
                for (int c = 0; c < channels; ++c)
                    frames[static_cast<size_t> (i * channels + c)] = audio.getSample (c, start + i);
            ebur128_add_frames_float (&state, frames.data(), static_cast<size_t> (length));
        }
    }

    float truePeakDecibels (ebur128_state& state, int channels)
    {
        double peak = 0.0;
        // The reported peak is the loudest channel's, and a channel whose query fails is skipped.
        for (int c = 0; c < channels; ++c)
        {
            double channelPeak = 0.0;
            if (ebur128_true_peak (&state, static_cast<unsigned int> (c), &channelPeak) == EBUR128_SUCCESS)
                peak = juce::jmax (peak, channelPeak);
        }
        return toDecibels (peak);
    }
}

LoudnessMeter::Result LoudnessMeter::measure (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    Result result;
    const int channels = audio.getNumChannels();
    // Empty input leaves every field at silence.
    if (channels == 0 || audio.getNumSamples() == 0)
        return result;

    MeterState state (ebur128_init (static_cast<unsigned int> (channels), static_cast<unsigned long> (sampleRate),
                                    EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK));
    if (state == nullptr)
        return result;

    addInterleaved (*state, audio);
    double loudness = 0.0;
    // A non-finite result leaves integratedLufs at silence.
    if (ebur128_loudness_global (state.get(), &loudness) == EBUR128_SUCCESS && std::isfinite (loudness))
        result.integratedLufs = static_cast<float> (loudness);
    result.truePeakDecibels = truePeakDecibels (*state, channels);
    result.dcDecibels = dcOffsetDecibels (audio, sampleRate);
    return result;
}

float LoudnessMeter::dcOffsetDecibels (const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // The one-second window moves by a quarter window. At 48 kHz with 100000 samples, windows
    // start at 0, 12000, 24000, 36000 and 48000. A buffer shorter than a second gets one window
    // over all of it.
    const int window = juce::jmin (audio.getNumSamples(), static_cast<int> (sampleRate * dcWindowSeconds));
    const int hop = juce::jmax (1, window / 4);
    double largest = 0.0;
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int start = 0; start + window <= audio.getNumSamples(); start += hop)
        {
            double sum = 0.0;
            for (int i = start; i < start + window; ++i)
                sum += audio.getSample (c, i);
            // The mean is signed, so its magnitude is taken: an offset of -0.01 counts the same as
            // +0.01.
            largest = juce::jmax (largest, std::abs (sum / window));
        }
    return toDecibels (largest);
}
