/*
 * Reduces each audio block to mono and feeds every sample to two taps on the audio thread. The
 * spectrum tap fills a FIFO and, once it is full, hands a copy to the analyser through an
 * acquire/release flag. The scope tap captures a fixed run of samples after a rising trigger
 * crossing.
 */
#include "visualisers/DisplayTaps.h"

void DisplayTaps::pushBlock (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    if (buffer.getNumChannels() == 0)
        return;

    const float* left = buffer.getReadPointer (0);
    // With two or more channels the mono sample is the mean of the first two; any further channels
    // are ignored.
    const float* right = buffer.getNumChannels() >= 2 ? buffer.getReadPointer (1) : nullptr;

    for (int i = 0; i < numSamples; ++i)
        pushSample (right != nullptr ? (left[i] + right[i]) * 0.5f : left[i]);
}

void DisplayTaps::pushSample (float mono) noexcept
{
    pushToSpectrum (mono);
    pushToScope (mono);
}

void DisplayTaps::pushToSpectrum (float sample) noexcept
{
    // The check comes before the write, so the copy into fftData happens on the sample after the
    // FIFO fills. If the analyser still holds fftData, that block is dropped but the FIFO restarts
    // anyway.
    if (fftFifoIndex == fftSize)
    {
        if (! nextFftBlockReady.load (std::memory_order_acquire))
        {
            // Only the first fftSize floats receive samples; the upper half of fftData is zeroed.
            std::fill (fftData.begin(), fftData.end(), 0.0f);
            std::copy (fftFifo.begin(), fftFifo.end(), fftData.begin());
            nextFftBlockReady.store (true, std::memory_order_release);
        }
        fftFifoIndex = 0;
    }

    fftFifo[(size_t) fftFifoIndex++] = sample;
}

void DisplayTaps::pushToScope (float sample) noexcept
{
    if (! scopeCapturing.load (std::memory_order_relaxed))
    {
        // The trigger needs a dip below armThreshold before it can fire again, so noise around the
        // fire level alone cannot retrigger it.
        if (! scopeArmed)
        {
            if (sample < armThreshold)
                scopeArmed = true;
        }
        else if (sample >= fireThreshold && scopeLastSample < fireThreshold)
        {
            scopeCapturing.store (true, std::memory_order_relaxed);
            scopeIndex = 0;
            scopeArmed = false;
        }
    }

    // This also runs on the sample that fired the trigger, so that sample is stored at index 0. No
    // new trigger is looked for until all scopeSize samples are written.
    if (scopeCapturing.load (std::memory_order_relaxed))
    {
        scopeBuffer[(size_t) scopeIndex++].store (sample, std::memory_order_relaxed);
        if (scopeIndex == scopeSize)
            scopeCapturing.store (false, std::memory_order_relaxed);
    }

    scopeLastSample = sample;
}
