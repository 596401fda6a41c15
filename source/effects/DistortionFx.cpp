/*
 * Distortion stage. Each block reads drive, output and tone through the modulation routes and the
 * curve as a plain choice, then sets the tone cutoff. For each of the first two channels it
 * multiplies by drive, shapes, low-passes and scales by output; any further channels keep their
 * input. The two tone filters share one coefficient pair and keep separate state, which reset
 * clears.
 */
#include "effects/DistortionFx.h"

#include "parameters/ParameterIds.h"

#include <cmath>

namespace
{
    constexpr float twoPi = 6.2831855f;
    constexpr float twoOverPi = 0.63661975f;

    // Reflects values past ±1 back inside, so 1.4 becomes 0.6 and -2.5 becomes 0.5.
    float foldBack (float x) noexcept
    {
        // Each side folds in its own loop; the upper fold is not revisited after the lower one.
        while (x > 1.0f)
            x = 2.0f - x;
        while (x < -1.0f)
            x = -2.0f - x;
        return x;
    }
}

DistortionFx::DistortionFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix)
    : driveParameter (tree, prefix + ParameterIds::EffectSuffix::distortionDrive),
      outputParameter (tree, prefix + ParameterIds::EffectSuffix::distortionOutput),
      curveParameter (tree, prefix + ParameterIds::EffectSuffix::distortionType),
      toneParameter (tree, prefix + ParameterIds::EffectSuffix::distortionTone)
{
}

void DistortionFx::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);
    reset();
}

void DistortionFx::reset()
{
    for (auto& filter : toneFilters)
        filter.z = 0.0f;
}

float DistortionFx::shape (Curve curve, float x) noexcept
{
    switch (curve)
    {
        case Curve::tanh:     return std::tanh (x);
        // Scaled by 2/π so the output approaches ±1 as x grows, like the other curves.
        case Curve::atan:     return std::atan (x) * twoOverPi;
        case Curve::hardClip: return juce::jlimit (-1.0f, 1.0f, x);
        case Curve::foldback: return foldBack (x);
        default:              return x;
    }
}

void DistortionFx::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const float drive = modulatedValue (driveParameter);
    const float output = modulatedValue (outputParameter);
    const float tone = modulatedValue (toneParameter);
    const auto curve = curveParameter.choice<Curve>();
    setToneCutoff (tone);

    auto& block = context.getOutputBlock();
    const auto numChannels = juce::jmin (block.getNumChannels(), static_cast<size_t> (maxChannels));

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        auto& filter = toneFilters[channel];

        for (size_t i = 0; i < block.getNumSamples(); ++i)
            samples[i] = filter.process (shape (curve, drive * samples[i])) * output;
    }
}

// One-pole low-pass with u = exp(-2π·hz/sampleRate): at 1000 Hz and 44100 Hz u ≈ 0.867, so each
// output moves about 13% of the way to the input. Only the coefficients change here; filter state
// carries over between blocks.
void DistortionFx::setToneCutoff (float hz) noexcept
{
    const float u = std::exp (-twoPi * hz / sampleRate);
    for (auto& filter : toneFilters)
    {
        filter.a = 1.0f - u;
        filter.b = u;
    }
}
