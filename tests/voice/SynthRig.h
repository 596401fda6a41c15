#pragma once

#include "voice/CustomSynth.h"
#include "voice/SynthVoice.h"

#include <atomic>
#include <string>
#include <vector>

// A CustomSynth with one sound and eight (or numVoices) prepared voices, driven block by block
// the way the processor drives it: settings handed to every voice, then MIDI rendered into a buffer.
// Defaults: engine 1 plays a 0 dB sine on oscillator 1, engine 2 is off, no noise, both filters
// off with every engine into filter 1 and routing 0 (so left = right = 0.4 x engine 1).
class SynthRig
{
public:
    explicit SynthRig (double sampleRate = 48000.0, int blockSize = 256, int numVoices = 8);

    const int numVoices;

    CustomSynth synth;
    EngineParams engine1, engine2;
    FilterSettings filters;
    float attack = 0.005f, decay = 0.1f, sustain = 1.0f, release = 0.2f;
    bool adr = false;
    float glideSeconds = 0.015f; // handed to the voices as it is, without the processor's 1 ms floor
    ParameterChoices::GlideMode glideMode = ParameterChoices::GlideMode::legatoOnly;
    std::atomic<float> displaySeconds { 0.0f };
    std::atomic<int> displayStage { 0 };

    void setMode (ParameterChoices::VoiceMode newMode) { mode = newMode; synth.setVoiceMode (newMode); }

    void noteOn (int note, float velocity = 1.0f, int samplePosition = 0);
    void noteOff (int note, int samplePosition = 0);

    // Hands the settings to the voices, then renders the queued MIDI and numSamples samples.
    const juce::AudioBuffer<float>& renderBlock (int numSamples = -1);
    void renderSamples (int totalSamples);

    SynthVoice& voice (int index);

    // The velocity a voice receives for a note-on sent with velocity v (MIDI has 7 bits).
    static float midiVelocity (float v) { return juce::MidiMessage::noteOn (1, 60, v).getFloatVelocity(); }
    double getSampleRate() const noexcept { return sampleRate; }

    // One word per voice: the note number, followed by "r" once the note has been released;
    // "." for a free voice. For example "64 61r 62 . . . . .".
    std::string describeVoices();

    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;

private:
    void handOverSettings();

    double sampleRate;
    int blockSize;
    ParameterChoices::VoiceMode mode = ParameterChoices::VoiceMode::poly16;
};
