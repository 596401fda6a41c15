#pragma once

#include "effects/FxProcessorBase.h"

#include <vector>

// Stereo feedback delay with whole-sample times, ping-pong and link modes, a high-pass then a
// low-pass filter on the repeats and tanh saturation of everything written into the lines.
// A mono block runs the left line alone, as a plain feedback delay.
class DelayFx : public FxProcessorBase
{
public:
    DelayFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

private:
    struct Line
    {
        std::vector<float> samples;
        size_t writeIndex = 0;

        float readDelayed (int delaySamples) const noexcept;
        void writeAndStepBack (float value) noexcept;
    };

    void readSettings();
    void updateDelayLengths();
    void updateFilterCoefficients();
    float limitCutoff (float hz) const noexcept;
    void clearFilters();
    void processStereo (float* left, float* right, size_t numSamples);
    void processMono (float* samples, size_t numSamples);
    float filterLeft (float tap) noexcept { return lowPassLeft.processSample (highPassLeft.processSample (tap)); }
    float filterRight (float tap) noexcept { return lowPassRight.processSample (highPassRight.processSample (tap)); }

    static constexpr float maximumDelaySeconds = 3.0f;

    ParameterHandle timeLeftParameter, timeRightParameter, offsetParameter, feedbackParameter,
                    volumeParameter, highPassParameter, lowPassParameter, pingPongParameter, linkParameter;

    float sampleRate = 44100.0f;
    Line leftLine, rightLine;
    int leftLength = 0, rightLength = 0;
    float leftSeconds = 0.0f, rightSeconds = 0.0f;
    float offsetSeconds = 0.0f; // kept with the settings; it does not act on the sound
    float feedback = 0.0f, pingPong = 0.0f, link = 0.0f;
    float highPassHz = 20.0f, lowPassHz = 20000.0f;

    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    Coefficients::Ptr highPassCoefficients, lowPassCoefficients;
    juce::dsp::IIR::Filter<float> highPassLeft, highPassRight, lowPassLeft, lowPassRight;
};
