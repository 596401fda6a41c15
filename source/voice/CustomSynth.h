#pragma once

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

    // Voice mode from the "Voice Mode" choice index: 0 Mono, 1 Legato, 2..5 Poly 2/4/8/16.
    // Any other index leaves the voice limit as it is.
    void setVoiceMode (int modeIndex);

    int voiceLimit = 16;
    bool legato = false;
    juce::Array<int> heldNotes;
    int lastNote = -1;

protected:
    juce::SynthesiserVoice* findFreeVoice (juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber,
                                           bool stealIfNoneAvailable) const override;
};
