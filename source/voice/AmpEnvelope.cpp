#include "voice/AmpEnvelope.h"

AmpEnvelope::AmpEnvelope()
{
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

void AmpEnvelope::publishDisplay() noexcept
{
    if (displaySecondsOutput == nullptr || displayStageOutput == nullptr || ! adsr.isActive())
        return;

    displayStageOutput->exchange (released ? releasedStage : held);
    const int samples = released ? samplesSinceRelease : samplesSinceStart;
    displaySecondsOutput->exchange (static_cast<float> (samples / sampleRate));
}
