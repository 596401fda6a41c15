/*
 * Turns attack and decay times into per-sample rates, and moves the stage on when new settings or
 * a note event leave a segment empty. The release is a straight fall set up by startFall and
 * advanced in getNextSample.
 */
#include "voice/LinearEnvelope.h"

float LinearEnvelope::rateFor (float distance, float seconds) const noexcept
{
    // For example, distance 1 over 0.1 s at 44100 Hz gives 1/4410, about 0.000227 per sample.
    return seconds > 0.0f ? static_cast<float> (distance / (seconds * sampleRate)) : -1.0f;
}

void LinearEnvelope::setParameters (const Parameters& newParameters) noexcept
{
    parameters = newParameters;
    attackRate = rateFor (1.0f, parameters.attack);
    // A sustain of 1 gives a rate of 0, which is treated like a decay time of 0.
    decayRate = rateFor (1.0f - parameters.sustain, parameters.decay);

    if (stage == Stage::attack && attackRate <= 0.0f)
        stage = decayRate > 0.0f ? Stage::decay : Stage::sustain;
    else if (stage == Stage::decay && (decayRate <= 0.0f || level <= parameters.sustain))
        stage = Stage::sustain;
    else if (stage == Stage::release && parameters.release != releaseSecondsInUse)
    {
        // The rest of the new time, from the current level; a release already older than the new
        // time ends at the next sample.
        releaseSecondsInUse = parameters.release;
        // For example, a 1 s release at 44100 Hz that is 11025 samples in and receives 0.5 s gets
        // 22050 - 11025 = 11025 samples left, starting from the current level.
        startFall (parameters.release * sampleRate - static_cast<double> (samplesIntoRelease));
    }
}

void LinearEnvelope::noteOn() noexcept
{
    if (attackRate > 0.0f)
    {
        stage = Stage::attack;
    }
    else if (decayRate > 0.0f)
    {
        level = 1.0f;
        stage = Stage::decay;
    }
    else
    {
        // With attack and decay both 0, the envelope jumps straight to the sustain level.
        level = parameters.sustain;
        stage = Stage::sustain;
    }
}

void LinearEnvelope::noteOff() noexcept
{
    if (stage == Stage::idle)
        return;

    if (parameters.release <= 0.0f)
    {
        reset();
        return;
    }

    stage = Stage::release;
    releaseSecondsInUse = parameters.release;
    samplesIntoRelease = 0;
    startFall (parameters.release * sampleRate);
}

void LinearEnvelope::reset() noexcept
{
    level = 0.0f;
    stage = Stage::idle;
}

void LinearEnvelope::startFall (double samples) noexcept
{
    fallFrom = level;
    // At least one sample, so the fall never divides by less than 1 and a negative remainder ends
    // on the next sample.
    fallSamples = juce::jmax (1.0, samples);
    samplesIntoFall = 0;
}
