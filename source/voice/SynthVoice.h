#pragma once

#include "parameters/ParameterChoices.h"
#include "voice/AmpEnvelope.h"
#include "voice/EngineParams.h"
#include "voice/FilterSettings.h"
#include "voice/LinearSmoother.h"
#include "voice/VoiceEngine.h"
#include "voice/VoiceFilters.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>

// One voice of the synthesiser: two engines into two filters, shaped by the amplitude
// envelope and the note velocity, with a glide of the note frequency. The processor hands it
// its settings once per block; the synthesiser starts, stops and renders it. Free voices render
// too (at velocity 0), so oscillators, noise, smoothers and filters run on every sample. This
// voice's own renderNextBlock is the plain form; CustomSynth's VoiceBank renders all voices side
// by side to the same bits and skips the work a free voice provably does not need.
class SynthVoice : public juce::SynthesiserVoice
{
public:
    using GlideMode = ParameterChoices::GlideMode;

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
    void setGlideMode (GlideMode mode, int synthLastNote);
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

    // Seeds the voice's four noise generators with seed, seed + 1, seed + 2 and seed + 3,
    // replacing their random seeds, so that a render can be repeated exactly.
    void setNoiseSeeds (juce::int64 seed) noexcept;

    float getEnvelopeLevel() const noexcept { return envelope.getLevel(); }
    float getGlideFrequency() const noexcept { return glideFrequency.getCurrentValue(); }
    float getVelocity() const noexcept { return velocity; }
    const AmpEnvelope& getEnvelope() const noexcept { return envelope; }
    const VoiceEngine& getEngine (int index) const noexcept { return engines[(size_t) index]; }
    const VoiceFilters& getFilters() const noexcept { return filters; }

    static float noteFrequency (int midiNoteNumber);

    static constexpr int noiseSourcesPerVoice = 4;

private:
    friend class VoiceBank;

    void startGlide (float targetFrequency);
    void rearmGlide();
    void finishRange();

    bool legatoNote = false;
    std::array<VoiceEngine, 2> engines;
    VoiceFilters filters;
    AmpEnvelope envelope;
    std::array<float, 2> previousEngineOut {};
    float velocity = 0.0f;
    bool prepared = false;
    double sampleRate = 44100.0;
    LinearSmoother glideFrequency { 440.0f };
    float glideSeconds = 0.015f;
    GlideMode glideMode = GlideMode::legatoOnly;
    int lastNote = -1;
};
