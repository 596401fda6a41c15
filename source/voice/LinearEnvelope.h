#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// An attack-decay-sustain-release envelope with linear segments.
//
// Attack, decay and sustain behave as juce::ADSR's: the attack rises from the current level to
// 1, the decay falls to the sustain level, and both take new times and levels at once, even in
// the middle of a segment. The release is different: it falls in a straight line from the
// level at which it started to 0 over the release time, whatever the sustain level and however
// often the settings are given again. Setting the same values every block therefore never
// changes its course, so a note sounds the same at every block size. A new release time during
// a release re-aims the rest of the fall so that it still ends that long after the release
// started.
class LinearEnvelope
{
public:
    using Parameters = juce::ADSR::Parameters;

    // Takes the rate for the rates that the next setParameters computes.
    void setSampleRate (double newSampleRate) noexcept { sampleRate = newSampleRate; }

    void setParameters (const Parameters& newParameters) noexcept;
    const Parameters& getParameters() const noexcept { return parameters; }

    // Enters the attack from the current level (or skips the segments whose time is 0).
    void noteOn() noexcept;
    // Enters the release from the current level; an idle envelope stays idle.
    void noteOff() noexcept;
    // Idle at level 0.
    void reset() noexcept;

    float getNextSample() noexcept
    {
        switch (stage)
        {
            case Stage::idle:
                return 0.0f;

            case Stage::attack:
                level += attackRate;
                if (level >= 1.0f)
                {
                    level = 1.0f;
                    stage = decayRate > 0.0f ? Stage::decay : Stage::sustain;
                }
                break;

            case Stage::decay:
                level -= decayRate;
                if (level <= parameters.sustain)
                {
                    level = parameters.sustain;
                    stage = Stage::sustain;
                }
                break;

            case Stage::sustain:
                level = parameters.sustain;
                break;

            case Stage::release:
                // Worked out from the sample count rather than by stepping down, so rounding never
                // adds up and the release ends on its last sample.
                ++samplesIntoRelease;
                level = static_cast<float> (fallFrom * (1.0 - static_cast<double> (++samplesIntoFall) / fallSamples));
                if (level <= 0.0f)
                    reset();
                break;
        }

        return level;
    }

    bool isActive() const noexcept { return stage != Stage::idle; }
    bool isReleasing() const noexcept { return stage == Stage::release; }
    bool isSustaining() const noexcept { return stage == Stage::sustain; }
    float getLevel() const noexcept { return level; }

private:
    enum class Stage { idle, attack, decay, sustain, release };

    // Per-sample step that covers distance in seconds at the current rate; -1 for a time of 0.
    float rateFor (float distance, float seconds) const noexcept;
    void startFall (double samples) noexcept;

    Parameters parameters;
    double sampleRate = 44100.0;
    Stage stage = Stage::idle;
    float level = 0.0f;
    float attackRate = 0.0f, decayRate = 0.0f;

    // The running release: the time it is aimed at and how long it has run, and the straight fall
    // it is on (from a level to 0 over a number of samples; a new release time starts a new one).
    float releaseSecondsInUse = 0.0f;
    juce::int64 samplesIntoRelease = 0;
    double fallFrom = 0.0, fallSamples = 1.0;
    juce::int64 samplesIntoFall = 0;
};
