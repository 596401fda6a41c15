#pragma once

#include "parameters/ParameterChoices.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <complex>

// Frequency response of a voice filter (juce::dsp::StateVariableTPTFilter): the analogue
// state-variable filter, 1 / (s^2 + s / Q + 1) for the low-pass, s^2 and s over the same
// denominator for the high-pass and the band-pass, under the bilinear transform with the
// cutoff pre-warped, so s = j tan (pi f / fs) / tan (pi fc / fs).
inline std::complex<double> stateVariableResponse (ParameterChoices::FilterType type, double cutoffHz, double resonance,
                                                   double frequencyHz, double sampleRate)
{
    const double pi = juce::MathConstants<double>::pi;
    const std::complex<double> s (0.0, std::tan (pi * frequencyHz / sampleRate) / std::tan (pi * cutoffHz / sampleRate));
    const auto denominator = s * s + s / resonance + 1.0;

    switch (type)
    {
        case ParameterChoices::FilterType::highpass: return s * s / denominator;
        case ParameterChoices::FilterType::bandpass: return s / denominator;
        case ParameterChoices::FilterType::lowpass:  break;
    }

    return 1.0 / denominator;
}
