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

    // The index a choice parameter stores for an enumerator, and back. Any index converts:
    // one outside the list gives a value that matches no enumerator, which readers clamp or
    // ignore.
    template <typename Choice>
    constexpr int indexOf (Choice choice) noexcept { return static_cast<int> (choice); }

    template <typename Choice>
    constexpr Choice fromIndex (int index) noexcept { return static_cast<Choice> (index); }

    // The length of each choice list: one past its last enumerator.
    template <typename Choice>
    constexpr int numChoices() noexcept;

    template <> constexpr int numChoices<VoiceMode>() noexcept { return indexOf (VoiceMode::poly16) + 1; }
    template <> constexpr int numChoices<GlideMode>() noexcept { return indexOf (GlideMode::legatoOnly) + 1; }
    template <> constexpr int numChoices<FilterType>() noexcept { return indexOf (FilterType::bandpass) + 1; }
    template <> constexpr int numChoices<OscillatorWave>() noexcept { return indexOf (OscillatorWave::square) + 1; }
    template <> constexpr int numChoices<LfoWave>() noexcept { return indexOf (LfoWave::random) + 1; }
    template <> constexpr int numChoices<LfoSync>() noexcept { return indexOf (LfoSync::synced) + 1; }
    template <> constexpr int numChoices<LfoRetrigger>() noexcept { return indexOf (LfoRetrigger::noteTrigger) + 1; }
    template <> constexpr int numChoices<EffectType>() noexcept { return indexOf (EffectType::bitcrusher) + 1; }
    template <> constexpr int numChoices<DistortionType>() noexcept { return indexOf (DistortionType::foldback) + 1; }
}
