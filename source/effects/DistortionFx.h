#pragma once

#include "effects/FxProcessorBase.h"
#include "parameters/ParameterChoices.h"

#include <array>

// Drive, one of four waveshaping curves, a one-pole low-pass "tone" filter and an output gain,
// on the first two channels of the block.
class DistortionFx : public FxProcessorBase
{
public:
    using Curve = ParameterChoices::DistortionType;

    DistortionFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    // The value of the curve at x; an index outside the curve list leaves x unchanged.
    static float shape (Curve curve, float x) noexcept;

private:
    struct ToneFilter
    {
        float a = 1.0f, b = 0.0f, z = 0.0f;

        float process (float x) noexcept { z = a * x + b * z; return z; }
    };

    void setToneCutoff (float hz) noexcept;

    static constexpr int maxChannels = 2;

    ParameterHandle driveParameter, outputParameter, curveParameter, toneParameter;
    std::array<ToneFilter, maxChannels> toneFilters;
    float sampleRate = 44100.0f;
};
