#pragma once

// What the index of each choice parameter means, in the order of its catalogue choice list.
// A choice is read as its index by truncation; out-of-range indices are clamped or ignored
// where they are read.
namespace ParameterChoices
{
    enum class VoiceMode { mono = 0, legato, poly2, poly4, poly8, poly16 };
    enum class GlideMode { always = 0, legatoOnly };
    enum class FilterType { lowpass = 0, highpass, bandpass };
    enum class OscillatorWave { sine = 0, triangle, saw, inverseSaw, square };
    enum class LfoWave { sine = 0, triangle, saw, square, sampleAndHold, random };
    enum class LfoSync { free = 0, synced };
    enum class LfoRetrigger { freeRunning = 0, noteTrigger };
    enum class EffectType { none = 0, delay, reverb, distortion, chorus, phaser, bitcrusher };
    enum class DistortionType { tanh = 0, atan, hardClip, foldback };

    // The index a choice parameter stores for an enumerator, and back.
    template <typename Choice>
    constexpr int indexOf (Choice choice) noexcept { return static_cast<int> (choice); }
}
