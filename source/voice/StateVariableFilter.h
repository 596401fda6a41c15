#pragma once

#include <juce_dsp/juce_dsp.h>

// A one-channel topology-preserving state-variable filter (low-, band- or high-pass, 12 dB per
// octave). It computes exactly what juce::dsp::StateVariableTPTFilter<float> computes, operation
// for operation, but its per-sample step is inline and its coefficients and state are open to
// the voice bank, which runs eight of these filters side by side.
class StateVariableFilter
{
public:
    using Type = juce::dsp::StateVariableTPTFilterType;

    StateVariableFilter() noexcept { update(); }

    void prepare (double newSampleRate) noexcept;
    void reset() noexcept { s1 = s2 = 0.0f; }

    void setType (Type newType) noexcept { type = newType; }
    void setCutoffFrequency (float newCutoffHz) noexcept;
    void setResonance (float newResonance) noexcept;

    Type getType() const noexcept { return type; }
    float getCutoffFrequency() const noexcept { return cutoff; }
    float getResonance() const noexcept { return resonance; }

    float processSample (float input) noexcept { return step (input, s1, s2, g, h, R2, type); }

    // One step of the filter for any value type with float arithmetic: a float, or a vector of
    // floats that runs one filter per lane. The order of operations is the framework filter's.
    template <typename Value>
    static Value step (Value input, Value& state1, Value& state2, Value g, Value h, Value R2, Type type) noexcept
    {
        const Value highpass = h * (input - state1 * (g + R2) - state2);
        const Value bandpass = highpass * g + state1;
        state1 = highpass * g + bandpass;
        const Value lowpass = bandpass * g + state2;
        state2 = bandpass * g + lowpass;

        switch (type)
        {
            case Type::highpass: return highpass;
            case Type::bandpass: return bandpass;
            case Type::lowpass:
            default:             return lowpass;
        }
    }

    // Coefficients and state, for running several filters in lockstep.
    float getG() const noexcept { return g; }
    float getH() const noexcept { return h; }
    float getR2() const noexcept { return R2; }
    float getState1() const noexcept { return s1; }
    float getState2() const noexcept { return s2; }
    void setState (float newState1, float newState2) noexcept { s1 = newState1; s2 = newState2; }

private:
    void update() noexcept;

    float g = 0.0f, h = 0.0f, R2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
    double sampleRate = 44100.0;
    Type type = Type::lowpass;
    float cutoff = 1000.0f;
    float resonance = static_cast<float> (1.0 / std::sqrt (2.0));
};
