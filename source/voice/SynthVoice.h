#pragma once

#include "voice/EngineParams.h"
#include "voice/FilterSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

// One voice of the synthesiser. The processor hands it its settings once per block; the
// synthesiser starts, stops and renders it.
class SynthVoice : public juce::SynthesiserVoice
{
public:
    SynthVoice();

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    void prepare (double sampleRate, int maximumBlockSize);

    // Per-block settings, in the order the processor hands them over.
    void setGlideMode (int mode, int synthLastNote);
    void setGlideSeconds (float seconds);
    void setBlockParameters (const EngineParams& engine1, const EngineParams& engine2,
                             float attack, float decay, float sustain, float release, bool adr,
                             std::atomic<float>* displaySeconds, std::atomic<int>* displayStage);
    void setFilterSettings (const FilterSettings& settings);
    void setNoiseSettings (int engineIndex, float colour, float volumeDecibels);

    // Called by the synthesiser before each note-on: true when another key was already held.
    void setLegatoNote (bool isLegato) noexcept { legatoNote = isLegato; }
    // Legato pitch change: the glide moves towards this frequency without restarting the note.
    void setGlideTarget (float frequencyHz);

    float getEnvelopeLevel() const noexcept { return envelopeLevel; }

    static float noteFrequency (int midiNoteNumber);

private:
    bool legatoNote = false;
    float envelopeLevel = 0.0f;
    float velocity = 0.0f;
    bool prepared = false;
    double sampleRate = 44100.0;
    int glideMode = 1;
    int lastNote = -1;
    float glideSeconds = 0.015f;
};
