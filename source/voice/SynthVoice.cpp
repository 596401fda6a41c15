/*
 * Plays one note through two cross-modulating engines and two filters, scaled by an amplitude
 * envelope and the velocity, with a glide between note frequencies. prepare must run first, since
 * renderNextBlock returns without output until it has. startNote glides from the last note passed
 * to setGlideMode to the new one and restarts the envelope. stopNote either releases the envelope
 * or clears the note at once. Each sample advances the glide, the envelope counters and the engine
 * smoothers before the engines run, and each rendered range ends with finishRange, which frees the
 * voice once its envelope is inactive.
 */
#include "voice/SynthVoice.h"

#include "voice/SynthSound.h"

#include <cmath>

SynthVoice::SynthVoice() = default;

float SynthVoice::noteFrequency (int midiNoteNumber)
{
    // Equal temperament from note 69 at 440 Hz: note 81 gives 440 * 2^1 = 880 Hz, and note 57
    // gives 220 Hz.
    return static_cast<float> (440.0 * std::pow (2.0, (midiNoteNumber - 69) / 12.0));
}

bool SynthVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    // A null pointer or a sound of any other type gives false, since dynamic_cast then yields
    // null.
    return dynamic_cast<SynthSound*> (sound) != nullptr;
}

void SynthVoice::prepare (double newSampleRate, int /*maximumBlockSize: the voice renders any range length*/)
{
    for (auto& engine : engines)
        engine.prepare (newSampleRate);

    envelope.prepare (newSampleRate);
    sampleRate = newSampleRate;
    // The glide's ramp length is counted in samples, so a new sample rate needs a new ramp.
    rearmGlide();
    prepared = true;

    filters.prepare (newSampleRate);
}

void SynthVoice::startNote (int midiNoteNumber, float noteVelocity, juce::SynthesiserSound*, int)
{
    startGlide (noteFrequency (midiNoteNumber));

    velocity = noteVelocity;
    // Clears the cross-modulation feedback, so the new note does not start from the previous
    // note's last engine outputs.
    previousEngineOut = {};
    envelope.start();
}

void SynthVoice::startGlide (float targetFrequency)
{
    // lastNote starts at -1, and while it is -1 the note starts directly at its own pitch whatever
    // the glide mode.
    const bool glides = (glideMode == GlideMode::always || (glideMode == GlideMode::legatoOnly && legatoNote))
                        && lastNote != -1;

    if (glides)
    {
        glideFrequency.setCurrentAndTargetValue (noteFrequency (lastNote));
        setTargetUnlessUnchanged (glideFrequency, targetFrequency);
    }
    else
    {
        glideFrequency.setCurrentAndTargetValue (targetFrequency);
    }
}

void SynthVoice::stopNote (float, bool allowTailOff)
{
    if (allowTailOff)
    {
        envelope.release();
        return;
    }

    // Hard stop: the envelope stays where it is, so the next note attacks from its level.
    clearCurrentNote();
    velocity = 0.0f;
}

void SynthVoice::setGlideMode (GlideMode mode, int synthLastNote)
{
    glideMode = mode;
    lastNote = synthLastNote;
}

void SynthVoice::setGlideSeconds (float seconds)
{
    // An unchanged duration returns early, because rearming would end a glide in progress.
    if (seconds == glideSeconds)
        return;

    glideSeconds = seconds;
    rearmGlide();
}

// The ramp lasts floor (sampleRate * glideSeconds) samples: at 44100 Hz and 0.015 s, 661.5 becomes
// 661.
void SynthVoice::rearmGlide()
{
    // A glide in progress ends at its target.
    glideFrequency.reset (static_cast<int> (std::floor (sampleRate * glideSeconds)));
}

void SynthVoice::setGlideTarget (float frequencyHz)
{
    setTargetUnlessUnchanged (glideFrequency, frequencyHz);
}

void SynthVoice::setBlockParameters (const EngineParams& engine1, const EngineParams& engine2,
                                     float attack, float decay, float sustain, float release, bool adr,
                                     std::atomic<float>* displaySeconds, std::atomic<int>* displayStage)
{
    engines[0].setBlockParameters (engine1);
    engines[1].setBlockParameters (engine2);
    envelope.setParameters (attack, decay, sustain, release, adr, displaySeconds, displayStage);
}

void SynthVoice::setFilterSettings (const FilterSettings& settings)
{
    filters.setSettings (settings);
}

void SynthVoice::setNoiseSettings (int engineIndex, float colour, float volumeDecibels)
{
    engines[(size_t) engineIndex].setNoiseColourAndLevel (colour, volumeDecibels);
}

void SynthVoice::setNoiseSeeds (juce::int64 seed) noexcept
{
    // Unsigned arithmetic: any seed, even the largest, wraps instead of overflowing.
    const auto derived = [seed] (int offset) { return static_cast<juce::int64> (static_cast<juce::uint64> (seed) + static_cast<juce::uint64> (offset)); };
    // Engine 1 receives seed + 0 and seed + 1, and engine 2 receives seed + 2 and seed + 3.
    engines[0].setNoiseSeeds (derived (0), derived (1));
    engines[1].setNoiseSeeds (derived (2), derived (3));
}

void SynthVoice::renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (! prepared)
        return;

    const int numChannels = output.getNumChannels();
    float* left = numChannels > 0 ? output.getWritePointer (0, startSample) : nullptr;
    float* right = numChannels > 1 ? output.getWritePointer (1, startSample) : nullptr;

    for (int i = 0; i < numSamples; ++i)
    {
        const float frequency = glideFrequency.getNextValue();
        engines[0].setBaseFrequency (frequency);
        engines[1].setBaseFrequency (frequency);

        envelope.advanceCounters();
        engines[0].advanceSmoothers();
        engines[1].advanceSmoothers();

        // Each engine is modulated by the other engine's output from the previous sample, and both
        // read it before it is overwritten below.
        const float engine1 = engines[0].process (previousEngineOut[1]);
        const float engine2 = engines[1].process (previousEngineOut[0]);
        previousEngineOut = { engine1, engine2 };

        const auto stereo = filters.process (engine1, engine2);
        const float gain = envelope.nextValue();

        // The voice adds into the buffer rather than writing it, so the voices sum. A one-channel
        // buffer gets only the left signal.
        if (left != nullptr)
            left[i] += stereo.left * gain * velocity;
        if (right != nullptr)
            right[i] += stereo.right * gain * velocity;
    }

    // Once per range: publishes the envelope display and frees the voice if its envelope has
    // ended.
    finishRange();
}

void SynthVoice::finishRange()
{
    envelope.publishDisplay();

    // Clearing the note frees the voice for the synthesiser. Velocity 0 keeps it silent while it
    // goes on rendering.
    if (! envelope.isActive())
    {
        clearCurrentNote();
        velocity = 0.0f;
    }
}
