/*
 * Runs the synthesiser once per block on the audio thread: it reads the host transport to set up
 * the three LFOs, starts or releases the modulation envelopes on voice activity, advances every
 * modulation source and writes its value into modMatrix, then reads each parameter through that
 * matrix into block settings handed to all eight voices before the synthesiser renders. The dry
 * output goes to the display taps and then through the effects chain. prepareToPlay must run first
 * so voices, LFOs, envelopes and effects know the sample rate. Saved and restored state passes
 * through SoundState, with incoming blocks checked by GuardedXmlParser.
 */
#include "core/AudioPluginAudioProcessor.h"

#include "core/GuardedXmlParser.h"
#include "core/HostAnnouncement.h"
#include "core/SoundState.h"
#include "editor/AudioPluginAudioProcessorEditor.h"
#include "parameters/ParameterIds.h"
#include "parameters/ParameterLayout.h"
#include "presets/FactoryPresets.h"
#include "voice/SynthSound.h"
#include "voice/SynthVoice.h"

namespace
{
    // Used when the host gives no tempo, or a tempo of zero or less.
    constexpr double fallbackTempo = 120.0;
    // Attack, decay, sustain and release, in the order readModEnvelopeSettings fills them; these
    // hold only until the first block reads the parameters.
    const LinearEnvelope::Parameters initialModEnvelope { 0.1f, 0.1f, 1.0f, 0.1f };
}

AudioPluginAudioProcessor::AudioPluginAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "parameters", createParameterLayout()),
      presetManager (parameters, modMatrix),
      fxChain (parameters, modMatrix),
      handles (parameters)
{
    // Every factory sound this folder has not been offered yet is copied in; a file the user
    // already has is never replaced and one the user deleted is not brought back. A folder that
    // cannot be created stays without the library.
    const auto presetFolder = PresetManager::getPresetFolder();
    // Taken before the folder is created, so offerNewPresets can tell a folder made just now from
    // one the user already had.
    const bool folderIsNew = ! presetFolder.isDirectory();
    if (! folderIsNew || presetFolder.createDirectory().wasOk())
        FactoryPresets::offerNewPresets (presetFolder, folderIsNew);

    for (auto* envelope : { &modEnv1, &modEnv2 })
    {
        // A placeholder rate until prepareToPlay passes the host's.
        envelope->setSampleRate (44100.0);
        envelope->setParameters (initialModEnvelope);
    }

    // The synthesiser owns the sound and voices it is given; the array keeps plain pointers, and
    // the cast holds because each voice was created as a SynthVoice on this line.
    synth.addSound (new SynthSound());
    for (auto*& voice : voices)
        voice = static_cast<SynthVoice*> (synth.addVoice (new SynthVoice()));

    // A new instance starts with one route: LFO 1 to the first filter's cutoff at 0.4.
    modMatrix.addRoute (lfo1, ParameterIds::filter (0) + ParameterIds::FilterSuffix::cutoff, 0.4f);
}

AudioPluginAudioProcessor::~AudioPluginAudioProcessor() = default;

bool AudioPluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();
    // Only the output is checked; there are no inputs to check.
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

juce::AudioProcessorEditor* AudioPluginAudioProcessor::createEditor()
{
    return new AudioPluginAudioProcessorEditor (*this);
}

void AudioPluginAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    synth.setCurrentPlaybackSampleRate (sampleRate);

    for (auto* voice : voices)
        voice->prepare (sampleRate, samplesPerBlock);

    // jmax turns a negative block size into 0; the channel count comes from the current layout, so
    // the layout must be set before this call.
    fxChain.prepare ({ sampleRate, static_cast<juce::uint32> (juce::jmax (0, samplesPerBlock)),
                       static_cast<juce::uint32> (getTotalNumOutputChannels()) });

    for (auto& lfo : lfos)
        lfo.prepare (sampleRate);

    modEnv1.setSampleRate (sampleRate);
    modEnv2.setSampleRate (sampleRate);

    // The LV2 wrapper prepares a new instance once, while the host creates it, and reports a
    // value to the host only when it changes: the new instance's values are announced here.
    if (wrapperType == wrapperType_LV2)
        HostAnnouncement::announceEveryValue (*this);
}

AudioPluginAudioProcessor::Transport AudioPluginAudioProcessor::readTransport() const
{
    Transport transport;

    if (auto* host = getPlayHead())
    {
        if (const auto position = host->getPosition())
        {
            // Each field falls back on its own, and with no play head or no position the Transport
            // defaults stay.
            transport.tempo = position->getBpm().orFallback (fallbackTempo);
            transport.positionInBeats = position->getPpqPosition().orFallback (0.0);
            transport.playing = position->getIsPlaying();
        }
    }

    if (transport.tempo <= 0.0)
        transport.tempo = fallbackTempo;

    return transport;
}

void AudioPluginAudioProcessor::configureLfos (const Transport& transport)
{
    // Modulated LFO settings read the matrix before advanceModulationSources runs, so they see the
    // source values written in the previous block.
    for (size_t n = 0; n < lfos.size(); ++n)
    {
        const auto& h = handles.lfo[n];

        Lfo::Settings settings;
        settings.syncMode = h.sync.choice<Lfo::Sync>();
        settings.wave = h.wave.choice<Lfo::Wave>();
        settings.beatsPerCycle = Lfo::beatsPerCycleForDivision (h.division.index());
        settings.rateHz = modulated (h.rateHz);
        settings.unipolar = h.unipolar.isOn();
        settings.symmetry = modulated (h.symmetry);
        settings.smooth = modulated (h.smooth);
        settings.phaseOffset = modulated (h.phase);

        lfos[n].configure (settings);
        lfos[n].setTransport (transport.tempo, transport.positionInBeats, transport.playing);
    }
}

bool AudioPluginAudioProcessor::anyVoiceActive()
{
    for (const auto* voice : voices)
        if (voice->isVoiceActive())
            return true;

    return false;
}

void AudioPluginAudioProcessor::applyVoiceActivityGate()
{
    const bool active = anyVoiceActive();

    // Reacts only to the edge: with one note sounding, a second note does not restart the
    // envelopes, but after all voices fall silent the next note does.
    if (active && ! voicesWereActive)
    {
        modEnv1.noteOn();
        modEnv2.noteOn();

        // Only LFOs set to note trigger restart; the others keep running.
        for (size_t n = 0; n < lfos.size(); ++n)
            if (handles.lfo[n].retrigger.choice<ParameterChoices::LfoRetrigger>()
                    == ParameterChoices::LfoRetrigger::noteTrigger)
                lfos[n].retrigger();
    }
    else if (! active && voicesWereActive)
    {
        modEnv1.noteOff();
        modEnv2.noteOff();
    }

    // Kept for the next block's edge test.
    voicesWereActive = active;
}

float AudioPluginAudioProcessor::loudestVoiceEnvelope()
{
    // Stays 0 when no voice is active.
    float loudest = 0.0f;

    for (const auto* voice : voices)
        if (voice->isVoiceActive())
            loudest = juce::jmax (loudest, voice->getEnvelopeLevel());

    return loudest;
}

void AudioPluginAudioProcessor::advanceModulationSources (int numSamples)
{
    // Each source runs on its own, so each takes its whole block at once.
    for (auto& lfo : lfos)
        lfo.advance (numSamples);

    // Each envelope is stepped sample by sample through the whole block but only its last value is
    // kept: with 512 samples, the value after the 512th step becomes the source value for this
    // block.
    float envelope1 = 0.0f, envelope2 = 0.0f;
    for (int i = 0; i < numSamples; ++i)
        envelope1 = modEnv1.getNextSample();
    for (int i = 0; i < numSamples; ++i)
        envelope2 = modEnv2.getNextSample();

    // Assumes the three LFO source IDs follow lfo1 in order.
    for (int n = 0; n < (int) lfos.size(); ++n)
        modMatrix.setSourceValue (lfo1 + n, lfos[(size_t) n].getOutput());

    modMatrix.setSourceValue (modEnvelope1, envelope1);
    modMatrix.setSourceValue (modEnvelope2, envelope2);
    // Read by the editor through getModEnv1Display and getModEnv2Display.
    modEnv1Display.store (envelope1);
    modEnv2Display.store (envelope2);
    modMatrix.setSourceValue (amplitudeEnvelopePeak, loudestVoiceEnvelope());
}

EngineParams AudioPluginAudioProcessor::readEngine (const VoiceParameterHandles::Engine& h) const
{
    EngineParams engine;
    engine.on = h.on.isOn();
    engine.volume = modulated (h.volume);
    // Coarse and fine are added into one transpose value.
    engine.transpose = modulated (h.coarse) + modulated (h.fine);
    engine.fmSourceMix = modulated (h.fmSourceMix);
    engine.fmEngineMix = modulated (h.fmEngineMix);

    for (size_t k = 0; k < engine.osc.size(); ++k)
    {
        const auto& o = h.osc[k];
        auto& osc = engine.osc[k];
        osc.wave = o.wave.choice<ParameterChoices::OscillatorWave>();
        osc.width = o.width.raw();
        osc.level = modulated (o.level);
        osc.tune = modulated (o.coarse) + modulated (o.fine);
        osc.fmAmount = modulated (o.fmAmount);
    }

    return engine;
}

void AudioPluginAudioProcessor::readModEnvelopeSettings()
{
    // handles.modEnvelope must hold no more than these two entries. The settings are read after
    // the envelopes have advanced, so a change takes effect from the next block.
    LinearEnvelope* envelopes[] = { &modEnv1, &modEnv2 };

    for (size_t n = 0; n < handles.modEnvelope.size(); ++n)
    {
        const auto& h = handles.modEnvelope[n];
        envelopes[n]->setParameters ({ h.attack.raw(), h.decay.raw(), h.sustain.raw(), h.release.raw() });
    }
}

void AudioPluginAudioProcessor::handOverToVoices (const EngineParams& engine1, const EngineParams& engine2)
{
    const float attack = modulated (handles.attack);
    const float decay = modulated (handles.decay);
    const float release = modulated (handles.release);
    const float sustain = modulated (handles.sustain);
    const bool adr = handles.adr.isOn();

    // Milliseconds to seconds with a 1 ms floor: 250 gives 0.25 s, and 0 gives 0.001 s.
    const float glideSeconds = juce::jmax (modulated (handles.glideTime) / 1000.0f, 0.001f);
    const auto glideMode = handles.glideMode.choice<ParameterChoices::GlideMode>();

    float noiseColour[2], noiseVolume[2];
    FilterSettings filters;
    for (size_t e = 0; e < 2; ++e)
    {
        noiseColour[e] = modulated (handles.noiseColour[e]);
        noiseVolume[e] = modulated (handles.noiseVolume[e]);
        filters.engineFilterMix[e] = modulated (handles.engineFilterMix[e]);
    }
    filters.routingMix = modulated (handles.filterRouting);

    for (size_t f = 0; f < 2; ++f)
    {
        const auto& h = handles.filter[f];
        filters.type[f] = h.type.choice<ParameterChoices::FilterType>();
        filters.cutoff[f] = modulated (h.cutoff);
        filters.resonance[f] = modulated (h.resonance);
        filters.volume[f] = modulated (h.volume);
        filters.pan[f] = modulated (h.pan);
        filters.on[f] = h.on.isOn();
    }

    // Every voice gets the same settings, sounding or not, so a note starting in this block uses
    // them.
    for (auto* voice : voices)
    {
        voice->setGlideMode (glideMode, synth.lastNote);
        voice->setGlideSeconds (glideSeconds);
        // Pointers to the display atomics let the voices publish envelope progress to the editor.
        voice->setBlockParameters (engine1, engine2, attack, decay, sustain, release, adr,
                                   &envDisplaySeconds, &envDisplayStage);
        voice->setFilterSettings (filters);
        for (int e = 0; e < 2; ++e)
            voice->setNoiseSettings (e, noiseColour[e], noiseVolume[e]);
    }
}

void AudioPluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = buffer.getNumSamples();

    // The processor has no inputs, so the block starts from silence.
    buffer.clear();

    configureLfos (readTransport());
    applyVoiceActivityGate();
    // Sources advance before any parameter is read below, so engine, filter and envelope values in
    // this block see this block's modulation.
    advanceModulationSources (numSamples);

    const auto engine1 = readEngine (handles.engine[0]);
    const auto engine2 = readEngine (handles.engine[1]);
    readModEnvelopeSettings();
    handOverToVoices (engine1, engine2);

    synth.setVoiceMode (handles.voiceMode.choice<ParameterChoices::VoiceMode>());

    // Merges on-screen keyboard events into midi and updates the keyboard's key state.
    keyboardState.processNextMidiBuffer (midi, 0, numSamples, true);
    synth.renderNextBlock (buffer, midi, 0, numSamples);

    // With no voice left sounding after rendering, the envelope display stage returns to 0.
    if (! anyVoiceActive())
        envDisplayStage.store (0);

    // The taps take the synthesiser's output before the effects.
    taps.pushBlock (buffer, numSamples);
    fxChain.process (buffer);

    // The processor produces no MIDI, so nothing is handed back to the host.
    midi.clear();
}

void AudioPluginAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // When no document can be made, destData is left as it was.
    if (const auto document = SoundState (parameters, modMatrix).createDocument())
        copyXmlToBinary (*document, destData);
}

void AudioPluginAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The result is dropped; a refused block leaves the sound unchanged.
    restoreState (data, sizeInBytes);
}

bool AudioPluginAudioProcessor::restoreState (const void* data, int sizeInBytes)
{
    const auto document = GuardedXmlParser::parseStateBlock (data, sizeInBytes);
    // A block that does not parse never reaches SoundState.
    return document != nullptr && SoundState (parameters, modMatrix).restore (*document);
}

void AudioPluginAudioProcessor::setRandomSeed (juce::int64 seed)
{
    // Each LFO gets its own seed and noise the next one: seed 7 gives the LFOs 7, 8 and 9 and the
    // noise 10.
    for (size_t n = 0; n < lfos.size(); ++n)
        lfos[n].setRandomSeed (seed + static_cast<juce::int64> (n));

    synth.setNoiseSeeds (seed + static_cast<juce::int64> (lfos.size()));
}

// The entry point the plug-in wrappers call to make an instance.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new AudioPluginAudioProcessor();
}
