/*
 * Keeps the sample rate, its float copy and the Nyquist ceiling in step.
 */
#include "voice/OscillatorState.h"

void OscillatorState::setSampleRate (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    rate = static_cast<float> (newSampleRate);
    nyquist = rate * 0.5f;
}
