#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>

// Feeds the editor's displays from the audio thread without blocking it: a FIFO that hands
// complete analysis blocks to the spectrum analyser through a flag, and a triggered capture
// for the oscilloscope.
class DisplayTaps
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;   // 2048
    static constexpr int scopeSize = 512;
    static constexpr float armThreshold = -0.05f;
    static constexpr float fireThreshold = 0.05f;

    // Audio thread: offers every sample of the block, reduced to mono, to both taps.
    void pushBlock (const juce::AudioBuffer<float>& buffer, int numSamples) noexcept;
    void pushSample (float mono) noexcept;

    // Spectrum hand-off: while the flag is true the analyser owns fftData and clears the flag
    // when done; while it is false the audio thread owns it.
    std::array<float, 2 * fftSize> fftData {};
    std::atomic<bool> nextFftBlockReady { false };

    // Oscilloscope: read at any time by the editor; a frame may be mid-capture.
    float getScopeSample (int index) const noexcept { return scopeBuffer[(size_t) index].load (std::memory_order_relaxed); }
    bool isScopeCapturing() const noexcept { return scopeCapturing.load (std::memory_order_relaxed); }

private:
    void pushToSpectrum (float sample) noexcept;
    void pushToScope (float sample) noexcept;

    std::array<float, fftSize> fftFifo {};
    int fftFifoIndex = 0;

    std::array<std::atomic<float>, scopeSize> scopeBuffer {};
    int scopeIndex = 0;
    std::atomic<bool> scopeCapturing { false };
    float scopeLastSample = 0.0f;
    bool scopeArmed = false;
};
