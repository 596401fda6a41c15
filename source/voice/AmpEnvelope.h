#pragma once

#include "voice/LinearEnvelope.h"

#include <algorithm>
#include <atomic>
#include <limits>

// A voice's amplitude envelope: a linear ADSR whose release keeps its length at any block size,
// plus the counters that drive ADR mode (the key release is ignored and the envelope releases
// itself once attack plus decay have passed) and the envelope display (stage and seconds since
// the note started or was released).
class AmpEnvelope
{
public:
    static constexpr float minimumAttackSeconds = 0.0001f;
    static constexpr float minimumDecaySeconds = 0.001f;
    static constexpr float minimumReleaseSeconds = 0.001f;

    enum DisplayStage { noNote = 0, held = 1, releasedStage = 2 };

    AmpEnvelope();

    // Takes the new rate; the envelope's rates are recomputed by the next setParameters.
    void prepare (double newSampleRate) noexcept;

    // Once per block, changed or not. Attack and decay take new settings at once; a running
    // release only follows a new release time.
    void setParameters (float attack, float decay, float sustain, float release, bool adr,
                        std::atomic<float>* displaySeconds, std::atomic<int>* displayStage) noexcept;

    // Note start: fixes the hold length and enters the attack from the current level.
    void start() noexcept;
    // Key release; ignored in ADR mode.
    void release() noexcept;

    // Once per sample, before the sound is computed.
    void advanceCounters() noexcept
    {
        if (released)
        {
            increment (samplesSinceRelease);
            return;
        }

        increment (samplesSinceStart);

        // ">=" rather than "==": a note already past its hold length when ADR mode is
        // switched on releases now instead of never.
        if (adrMode && samplesSinceStart >= holdSamples)
            releaseNow();
    }

    // Once per sample, after the filters.
    float nextValue() noexcept
    {
        level = adsr.getNextSample();
        return level;
    }

    // numSamples times advanceCounters and nextValue, the values written to levels; at rest
    // (idle, or holding the sustain level outside ADR mode) in a few steps instead of per sample.
    void render (float* levels, int numSamples) noexcept;

    // End of a rendered range: stage and seconds for the envelope display.
    void publishDisplay() noexcept;

    bool isActive() const noexcept { return adsr.isActive(); }
    bool isReleased() const noexcept { return released; }
    float getLevel() const noexcept { return level; }
    int getHoldSamples() const noexcept { return holdSamples; }
    int getSamplesSinceStart() const noexcept { return samplesSinceStart; }
    int getSamplesSinceRelease() const noexcept { return samplesSinceRelease; }
    const LinearEnvelope::Parameters& getSettings() const noexcept { return settings; }

private:
    // Saturate instead of overflowing after a note held for half a day.
    static void increment (int& counter, int count) noexcept
    {
        counter = static_cast<int> (std::min<juce::int64> (std::numeric_limits<int>::max(), (juce::int64) counter + count));
    }

    static void increment (int& counter) noexcept
    {
        if (counter < std::numeric_limits<int>::max())
            ++counter;
    }

    void releaseNow() noexcept;

    LinearEnvelope adsr;
    LinearEnvelope::Parameters settings { 0.1f, 0.1f, 1.0f, 0.1f };
    double sampleRate = 44100.0;
    int samplesSinceStart = 0;
    int holdSamples = 0;
    bool adrMode = false;
    bool released = false;
    int samplesSinceRelease = 0;
    float level = 0.0f;
    std::atomic<float>* displaySecondsOutput = nullptr;
    std::atomic<int>* displayStageOutput = nullptr;
};
