#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Loudness and level measures of a rendered sound, as a mastering engineer reads them: the
// integrated loudness of BS.1770 (K-weighted, gated) and the true peak (4 times oversampled),
// both from libebur128, and the DC offset: the largest mean of any channel over a second of the
// sound (so a held note's offset shows in full, however long the silent tail after it).
class LoudnessMeter
{
public:
    struct Result
    {
        float integratedLufs = silence; // LUFS
        float truePeakDecibels = silence; // dBTP
        float dcDecibels = silence;      // dBFS
    };

    static constexpr float silence = -200.0f;

    static Result measure (const juce::AudioBuffer<float>& audio, double sampleRate);

private:
    static constexpr double dcWindowSeconds = 1.0;
    static float dcOffsetDecibels (const juce::AudioBuffer<float>& audio, double sampleRate);
};
