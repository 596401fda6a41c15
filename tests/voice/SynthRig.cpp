/*
 * Builds a CustomSynth with one SynthSound and numVoices prepared SynthVoices, and drives it as a
 * host would. noteOn and noteOff queue channel-1 MIDI at sample positions in the next block. Each
 * renderBlock first copies the rig's public settings into every voice and reapplies the voice
 * mode. It then renders the queued MIDI into the buffer and clears the queue, so each event plays
 * only once.
 */
#include "SynthRig.h"

#include "voice/SynthSound.h"

SynthRig::SynthRig (double rate, int size, int voices)
    : numVoices (voices), buffer (2, size), sampleRate (rate), blockSize (size)
{
    // The synthesiser takes ownership of the sound and voices created with new.
    synth.addSound (new SynthSound());
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new SynthVoice());

    // The playback rate is given to the synth before each voice is prepared at the same rate and
    // block size.
    synth.setCurrentPlaybackSampleRate (rate);
    for (int i = 0; i < numVoices; ++i)
        voice (i).prepare (rate, size);

    // Oscillator 1 at 0 dB, engine 2 off, and every engine routed into filter 1 with both filters
    // off.
    engine1.osc[0].level = 0.0f;
    engine2.on = false;
    filters.engineFilterMix = { 0.0f, 0.0f };
    filters.routingMix = 0.0f;
    filters.on = { false, false };
    synth.setVoiceMode (mode);
}

SynthVoice& SynthRig::voice (int index)
{
    // Every voice added in the constructor is a SynthVoice, so the cast matches the objects this
    // rig creates.
    return *dynamic_cast<SynthVoice*> (synth.getVoice (index));
}

void SynthRig::noteOn (int note, float velocity, int samplePosition)
{
    midi.addEvent (juce::MidiMessage::noteOn (1, note, velocity), samplePosition);
}

void SynthRig::noteOff (int note, int samplePosition)
{
    midi.addEvent (juce::MidiMessage::noteOff (1, note), samplePosition);
}

// Runs before every block, so settings changed between blocks take effect at the next render. Both
// noise sources are set each time to colour 0.5 at -70 dB.
void SynthRig::handOverSettings()
{
    for (int i = 0; i < numVoices; ++i)
    {
        auto& v = voice (i);
        v.setGlideMode (glideMode, synth.lastNote);
        v.setGlideSeconds (glideSeconds);
        v.setBlockParameters (engine1, engine2, attack, decay, sustain, release, adr, &displaySeconds, &displayStage);
        v.setFilterSettings (filters);
        v.setNoiseSettings (0, 0.5f, -70.0f);
        v.setNoiseSettings (1, 0.5f, -70.0f);
    }
    synth.setVoiceMode (mode);
}

const juce::AudioBuffer<float>& SynthRig::renderBlock (int numSamples)
{
    // A negative count, the default, means one full block.
    const int n = numSamples < 0 ? blockSize : numSamples;
    // The channel count is kept, so a buffer resized to one channel stays mono, and storage is not
    // reallocated when it can be reused.
    buffer.setSize (buffer.getNumChannels(), n, false, false, true);
    buffer.clear();

    handOverSettings();
    synth.renderNextBlock (buffer, midi, 0, n);
    midi.clear();
    return buffer;
}

void SynthRig::renderSamples (int totalSamples)
{
    // The work is split into blockSize chunks with a shorter last one. For example, 1000 samples
    // at 256 render as 256, 256, 256 and 232.
    for (int done = 0; done < totalSamples; done += blockSize)
        renderBlock (juce::jmin (blockSize, totalSamples - done));
}

std::string SynthRig::describeVoices()
{
    std::string text;
    for (int i = 0; i < numVoices; ++i)
    {
        auto& v = voice (i);
        if (! text.empty())
            text += ' ';
        if (! v.isVoiceActive())
            text += '.';
        else
            text += std::to_string (v.getCurrentlyPlayingNote()) + (v.getEnvelope().isReleased() ? "r" : "");
    }
    return text;
}
