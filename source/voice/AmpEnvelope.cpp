/*
 * Wraps a LinearEnvelope with counters for ADR mode and the envelope display. start fixes
 * holdSamples from attack plus decay. advanceCounters counts samples since the start and, in ADR
 * mode, calls releaseNow once the count reaches holdSamples. release reaches releaseNow only
 * outside ADR mode. render either steps advanceCounters and nextValue per sample or, when the
 * envelope is at rest, moves the counter by the whole block and fills it with one value.
 * publishDisplay writes the stage and seconds to the atomics passed to setParameters.
 */
#include "voice/AmpEnvelope.h"

#include <algorithm>

AmpEnvelope::AmpEnvelope()
{
    // Gives the wrapped envelope valid rates before the first setParameters.
    adsr.setSampleRate (sampleRate);
    adsr.setParameters (settings);
}

void AmpEnvelope::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    adsr.setSampleRate (newSampleRate);
}

void AmpEnvelope::setParameters (float attack, float decay, float sustain, float release, bool adr,
                                 std::atomic<float>* displaySeconds, std::atomic<int>* displayStage) noexcept
{
    // The floors keep every time above 0, so rateFor never returns -1, no segment is skipped and a
    // release always spans at least one sample.
    settings = { juce::jmax (attack, minimumAttackSeconds), juce::jmax (decay, minimumDecaySeconds),
                 sustain, juce::jmax (release, minimumReleaseSeconds) };
    adsr.setParameters (settings);
    adrMode = adr;
    displaySecondsOutput = displaySeconds;
    displayStageOutput = displayStage;
}

void AmpEnvelope::start() noexcept
{
    samplesSinceStart = 0;
    released = false;
    samplesSinceRelease = 0;
    // For example, 0.1 s attack plus 0.1 s decay at 44100 Hz gives 8820 samples. Later changes to
    // attack or decay do not move this count.
    holdSamples = static_cast<int> ((settings.attack + settings.decay) * sampleRate);
    adsr.noteOn();
}

void AmpEnvelope::release() noexcept
{
    if (! adrMode)
        releaseNow();
}

void AmpEnvelope::releaseNow() noexcept
{
    adsr.noteOff();
    released = true;
    samplesSinceRelease = 0;
}

void AmpEnvelope::render (float* levels, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // At rest the envelope gives the same value on every sample and only the counter of the
    // running phase moves on; in ADR mode the hold count can release the note on any sample.
    const bool idle = ! adsr.isActive();
    const bool holding = adsr.isSustaining() && ! released && ! adrMode;
    if ((idle && (released || ! adrMode)) || holding)
    {
        // Only the counter of the running phase moves, and it saturates at the int maximum.
        increment (released ? samplesSinceRelease : samplesSinceStart, numSamples);
        // While sustaining, getNextSample returns the sustain level on every sample, so one call
        // stands for the block; an idle envelope is not touched.
        level = idle ? 0.0f : adsr.getNextSample();
        std::fill (levels, levels + numSamples, level);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        advanceCounters();
        levels[i] = nextValue();
    }
}

void AmpEnvelope::publishDisplay() noexcept
{
    // An idle envelope leaves the display atomics holding their last values.
    if (displaySecondsOutput == nullptr || displayStageOutput == nullptr || ! adsr.isActive())
        return;

    displayStageOutput->exchange (released ? releasedStage : held);
    const int samples = released ? samplesSinceRelease : samplesSinceStart;
    // For example, 22050 samples at 44100 Hz shows 0.5 seconds.
    displaySecondsOutput->exchange (static_cast<float> (samples / sampleRate));
}
