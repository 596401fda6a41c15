#include "voice/SynthVoice.h"

#include "voice/SynthSound.h"

#include <cmath>

SynthVoice::SynthVoice() = default;

float SynthVoice::noteFrequency (int midiNoteNumber)
{
    return static_cast<float> (440.0 * std::pow (2.0, (midiNoteNumber - 69) / 12.0));
}

bool SynthVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<SynthSound*> (sound) != nullptr;
}

void SynthVoice::prepare (double newSampleRate, int)
{
    sampleRate = newSampleRate;
    prepared = true;
}

void SynthVoice::startNote (int, float noteVelocity, juce::SynthesiserSound*, int)
{
    velocity = noteVelocity;
}

void SynthVoice::stopNote (float, bool)
{
    clearCurrentNote();
    velocity = 0.0f;
}

void SynthVoice::setGlideMode (int mode, int synthLastNote)
{
    glideMode = mode;
    lastNote = synthLastNote;
}

void SynthVoice::setGlideSeconds (float seconds)
{
    glideSeconds = seconds;
}

void SynthVoice::setGlideTarget (float) {}

void SynthVoice::setBlockParameters (const EngineParams&, const EngineParams&, float, float, float, float, bool,
                                     std::atomic<float>*, std::atomic<int>*)
{
}

void SynthVoice::setFilterSettings (const FilterSettings&) {}

void SynthVoice::setNoiseSettings (int, float, float) {}

void SynthVoice::renderNextBlock (juce::AudioBuffer<float>&, int, int)
{
}
