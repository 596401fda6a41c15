#pragma once

#include "parameters/ParameterChoices.h"
#include "voice/HeldNotes.h"
#include "voice/VoiceBank.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The synthesiser: applies the voice mode (how many voices may sound, legato or not), keeps the
// keys held down in the order they were pressed and hands out voices, stealing voice 0 when no
// voice within the limit is free.
class CustomSynth : public juce::Synthesiser
{
public:
    CustomSynth();

    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;
    void noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) override;

    // Mono, legato or polyphony of 2 to 16 voices. A value outside the mode list leaves the
    // voice limit as it is.
    void setVoiceMode (ParameterChoices::VoiceMode mode);

    // Seeds every voice's noise from one number (voice i gets seed + 4 i, see
    // SynthVoice::setNoiseSeeds), so that a render can be repeated exactly.
    void setNoiseSeeds (juce::int64 seed);

    // On (the default): the voices render side by side in the voice bank, which skips the work
    // free voices provably do not need. Off: every voice renders its own range sample by
    // sample, the plain way the bank must match to the bit.
    void setVoiceBankEnabled (bool enabled) noexcept { voiceBankEnabled = enabled; }
    bool isVoiceBankEnabled() const noexcept { return voiceBankEnabled; }

    int voiceLimit = 16;
    bool legato = false;
    HeldNotes heldNotes;
    int lastNote = -1;

protected:
    void renderVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

    juce::SynthesiserVoice* findFreeVoice (juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber,
                                           bool stealIfNoneAvailable) const override;

private:
    VoiceBank voiceBank;
    bool voiceBankEnabled = true;
};
