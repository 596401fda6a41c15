#pragma once

#include "core/VoiceParameterHandles.h"
#include "effects/FxChain.h"
#include "modulation/Lfo.h"
#include "modulation/ModMatrix.h"
#include "presets/PresetManager.h"
#include "visualisers/DisplayTaps.h"
#include "voice/CustomSynth.h"
#include "voice/EngineParams.h"
#include "voice/LinearEnvelope.h"
#include "voice/SynthVoice.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// The synthesiser's audio processor: owns every piece of sound-producing state and runs the
// once-per-block orchestration on the audio thread.
class AudioPluginAudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numVoices = 8;

    AudioPluginAudioProcessor();
    ~AudioPluginAudioProcessor() override;

    const juce::String getName() const override { return "Velthari"; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // setStateInformation with an answer: true when the block held a sound and it was restored,
    // false when it was refused and nothing changed.
    bool restoreState (const void* data, int sizeInBytes);

    // Makes noise and the random LFO waves repeatable (offline renders and tests); instances
    // otherwise keep their random seeds.
    void setRandomSeed (juce::int64 seed);

    CustomSynth& getSynth() noexcept { return synth; }
    PresetManager& getPresetManager() noexcept { return presetManager; }
    const Lfo& getLfo (int index) const { return lfos[(size_t) index]; }
    float getModEnv1Display() const noexcept { return modEnv1Display.load(); }
    float getModEnv2Display() const noexcept { return modEnv2Display.load(); }

    juce::AudioProcessorValueTreeState parameters;
    DisplayTaps taps;
    std::atomic<float> envDisplaySeconds { 0.0f };
    std::atomic<int> envDisplayStage { 0 };
    juce::MidiKeyboardState keyboardState;
    ModMatrix modMatrix;

private:
    struct Transport
    {
        double tempo = 120.0;
        double positionInBeats = 0.0;
        bool playing = false;
    };

    Transport readTransport() const;
    void configureLfos (const Transport& transport);
    bool anyVoiceActive();
    void applyVoiceActivityGate();
    void advanceModulationSources (int numSamples);
    float loudestVoiceEnvelope();
    EngineParams readEngine (const VoiceParameterHandles::Engine& handles) const;
    void readModEnvelopeSettings();
    void handOverToVoices (const EngineParams& engine1, const EngineParams& engine2);
    float modulated (const ParameterHandle& handle) const { return handle.modulated (&modMatrix); }

    PresetManager presetManager;
    std::array<Lfo, 3> lfos;
    LinearEnvelope modEnv1, modEnv2;
    std::atomic<float> modEnv1Display { 0.0f }, modEnv2Display { 0.0f };
    bool voicesWereActive = false;
    CustomSynth synth;
    // The synthesiser's eight voices, which live as long as it does. Reaching them directly
    // keeps the per-block walks free of the synthesiser's lock and of casts.
    std::array<SynthVoice*, numVoices> voices {};
    FxChain fxChain;
    VoiceParameterHandles handles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPluginAudioProcessor)
};
