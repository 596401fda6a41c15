/*
 * Extends juce::Synthesiser with voice-mode limits, legato and held-key tracking. setVoiceMode
 * sets voiceLimit and legato, and findFreeVoice searches only the first voiceLimit voices. noteOn
 * and noteOff keep heldNotes in press order. In legato mode, while voice 0's key is down, further
 * presses and releases move voice 0's glide target instead of starting or stopping notes.
 * renderVoices hands each range to the voice bank when it is enabled and falls back to the base
 * rendering when the bank returns false.
 */
#include "voice/CustomSynth.h"

#include "voice/SynthVoice.h"

CustomSynth::CustomSynth() = default;

void CustomSynth::setVoiceMode (ParameterChoices::VoiceMode mode)
{
    // Voices allowed per mode, in the order of the mode list.
    static constexpr int limits[] = { 1, 1, 2, 4, 8, 16 };
    // Ties the table length to the number of modes, so a mode added without a limit fails to
    // compile.
    static_assert ((int) std::size (limits) == ParameterChoices::numChoices<ParameterChoices::VoiceMode>());

    legato = mode == ParameterChoices::VoiceMode::legato;

    const int index = ParameterChoices::indexOf (mode);
    if (index >= 0 && index < (int) std::size (limits))
        voiceLimit = limits[index];
}

void CustomSynth::setNoiseSeeds (juce::int64 seed)
{
    // Holding the synthesiser's lock keeps the voice list from changing while seeds are handed
    // out.
    const juce::ScopedLock sl (lock);

    for (int i = 0; i < voices.size(); ++i)
        if (auto* voice = dynamic_cast<SynthVoice*> (voices[i]))
            voice->setNoiseSeeds (static_cast<juce::int64> (static_cast<juce::uint64> (seed)
                                                            + static_cast<juce::uint64> (i * SynthVoice::noiseSourcesPerVoice)));
}

void CustomSynth::renderVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (voiceBankEnabled && voiceBank.render (voices, output, startSample, numSamples))
        return;

    juce::Synthesiser::renderVoices (output, startSample, numSamples);
}

juce::SynthesiserVoice* CustomSynth::findFreeVoice (juce::SynthesiserSound* sound, int, int,
                                                    bool stealIfNoneAvailable) const
{
    // The MIDI channel and note are not used. A free voice at or beyond the limit is never chosen.
    for (int i = 0; i < voiceLimit && i < voices.size(); ++i)
        if (auto* voice = voices[i])
            if (! voice->isVoiceActive() && voice->canPlaySound (sound))
                return voice;

    // Stealing always takes voice 0, whatever it is playing.
    if (stealIfNoneAvailable && voiceLimit > 0 && voices.size() > 0)
        return voices[0];

    return nullptr;
}

void CustomSynth::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    // The flag is read before this note is added, so it tells whether another key was already down
    // when this one was pressed.
    const bool anotherKeyHeld = ! heldNotes.isEmpty();
    for (auto* voice : voices)
        if (auto* synthVoice = dynamic_cast<SynthVoice*> (voice))
            synthVoice->setLegatoNote (anotherKeyHeld);

    heldNotes.add (midiNoteNumber);

    // A glide happens only while voice 0's key is down. A first key, or one pressed while voice 0
    // is only releasing, starts a fresh note.
    if (legato && voices.size() > 0 && voices[0] != nullptr && voices[0]->isKeyDown())
    {
        if (auto* first = dynamic_cast<SynthVoice*> (voices[0]))
        {
            // Legato: the sounding voice keeps its note, velocity and envelope; only the pitch moves.
            first->setGlideTarget (SynthVoice::noteFrequency (midiNoteNumber));
            lastNote = midiNoteNumber;
            return;
        }
    }

    juce::Synthesiser::noteOn (midiChannel, midiNoteNumber, velocity);
    lastNote = midiNoteNumber;
}

void CustomSynth::noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    // The key is removed first, so heldNotes.last below is the previous key still held.
    heldNotes.remove (midiNoteNumber);

    if (legato && voices.size() > 0 && voices[0] != nullptr)
    {
        if (! heldNotes.isEmpty())
        {
            // Return to the most recently pressed key that is still held.
            if (auto* first = dynamic_cast<SynthVoice*> (voices[0]))
                first->setGlideTarget (SynthVoice::noteFrequency (heldNotes.last()));
            return;
        }

        // Voice 0 still plays the note it started with, which may not be the key just released.
        // The base noteOff matches voices by note number, so the voice's own note is passed to
        // release it.
        midiNoteNumber = voices[0]->getCurrentlyPlayingNote();
    }

    juce::Synthesiser::noteOff (midiChannel, midiNoteNumber, velocity, allowTailOff);
}
