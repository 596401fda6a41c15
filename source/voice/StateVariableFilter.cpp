#include "voice/StateVariableFilter.h"

#include <cmath>

void StateVariableFilter::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    reset();
    update();
}

void StateVariableFilter::setCutoffFrequency (float newCutoffHz) noexcept
{
    cutoff = newCutoffHz;
    update();
}

void StateVariableFilter::setResonance (float newResonance) noexcept
{
    resonance = newResonance;
    update();
}

void StateVariableFilter::update() noexcept
{
    // The same mixture of double and float steps as the framework filter, so that both give
    // the same coefficients to the last bit.
    g = static_cast<float> (std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate));
    R2 = static_cast<float> (1.0 / resonance);
    h = static_cast<float> (1.0 / (1.0 + R2 * g + g * g));
}
