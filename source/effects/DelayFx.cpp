/*
 * Implements a stereo or mono feedback delay over two circular lines that are written backwards.
 * Each block, `process` rereads the parameters, which also recomputes delay lengths and filter
 * coefficients, then runs the per-sample loop and scales the result by the volume. `prepare` must
 * run first to size the lines; until then the output is silence. The left and right filters share
 * coefficient objects, so one coefficient update changes both channels. Every write goes through
 * `tanh`, which keeps the stored samples inside (−1, 1) at any feedback.
 */
#include "effects/DelayFx.h"

#include "parameters/ParameterIds.h"

#include <cmath>

namespace
{
    constexpr float minimumCutoffHz = 20.0f;
    constexpr float maximumCutoffHz = 20000.0f;
    // A first-order bilinear filter turns unstable at and above half the sample rate, which the
    // 20 kHz cutoff reaches at sample rates below 40 kHz.
    constexpr float highestCutoffPerSampleRate = 0.49f;

    // Switch parameters count as on above 0.5.
    bool isOn (float switchValue) noexcept { return switchValue > 0.5f; }
}

float DelayFx::Line::readDelayed (int delaySamples) const noexcept
{
    // The write index moves backwards, so the value written d + 1 samples ago sits d + 1 ahead.
    auto index = writeIndex + static_cast<size_t> (delaySamples) + 1;
    // One subtraction is enough because delays are capped at size − 1. With size 10, `writeIndex`
    // 8 and delay 4, the index is 13, which wraps to 3.
    if (index >= samples.size())
        index -= samples.size();
    return samples[index];
}

void DelayFx::Line::writeAndStepBack (float value) noexcept
{
    samples[writeIndex] = value;
    // Stepping back from slot 0 wraps to the last slot.
    writeIndex = writeIndex == 0 ? samples.size() - 1 : writeIndex - 1;
}

DelayFx::DelayFx (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix)
    : timeLeftParameter (tree, slotPrefix + ParameterIds::EffectSuffix::delayTimeLeft),
      timeRightParameter (tree, slotPrefix + ParameterIds::EffectSuffix::delayTimeRight),
      offsetParameter (tree, slotPrefix + ParameterIds::EffectSuffix::delayOffset),
      feedbackParameter (tree, slotPrefix + ParameterIds::EffectSuffix::delayFeedback),
      volumeParameter (tree, slotPrefix + ParameterIds::EffectSuffix::delayVolume),
      highPassParameter (tree, slotPrefix + ParameterIds::EffectSuffix::delayHighPass),
      lowPassParameter (tree, slotPrefix + ParameterIds::EffectSuffix::delayLowPass),
      pingPongParameter (tree, slotPrefix + ParameterIds::EffectSuffix::delayPingPong),
      linkParameter (tree, slotPrefix + ParameterIds::EffectSuffix::delayLink),
      highPassCoefficients (new Coefficients (1.0f, 0.0f, 1.0f, 0.0f)),
      lowPassCoefficients (new Coefficients (1.0f, 0.0f, 1.0f, 0.0f))
{
    highPassLeft.coefficients = highPassCoefficients;
    highPassRight.coefficients = highPassCoefficients;
    lowPassLeft.coefficients = lowPassCoefficients;
    lowPassRight.coefficients = lowPassCoefficients;
    // This call has no effect while `sampleRate` is not positive; `prepare` computes the
    // coefficients again once the rate is known.
    updateFilterCoefficients();
}

void DelayFx::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);

    const auto lineLength = static_cast<size_t> (std::ceil (maximumDelaySeconds * sampleRate));
    for (auto* line : { &leftLine, &rightLine })
    {
        // Every line holds at least one sample, so the modulo arithmetic in `readDelayed` and
        // `writeAndStepBack` never sees an empty vector.
        line->samples.resize (juce::jmax (lineLength, size_t { 1 }), 0.0f);
        line->writeIndex = 0;
    }

    // Lengths are reclamped to the new line size and sample rate.
    updateDelayLengths();
    clearFilters();
    updateFilterCoefficients();
}

void DelayFx::reset()
{
    clearFilters();
    for (auto* line : { &leftLine, &rightLine })
        std::fill (line->samples.begin(), line->samples.end(), 0.0f);
}

void DelayFx::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    readSettings();

    if (leftLine.samples.empty()) // never prepared: there is nothing to repeat yet
    {
        block.clear();
        return;
    }

    const auto numSamples = block.getNumSamples();
    if (block.getNumChannels() >= 2)
        processStereo (block.getChannelPointer (0), block.getChannelPointer (1), numSamples);
    else if (block.getNumChannels() == 1)
        processMono (block.getChannelPointer (0), numSamples);

    // The block now holds only delayed output, so the volume scales the wet signal alone, on every
    // channel including any beyond the second.
    block.multiplyBy (volumeParameter.raw());
}

void DelayFx::readSettings()
{
    leftSeconds = modulatedValue (timeLeftParameter);
    rightSeconds = modulatedValue (timeRightParameter);
    updateDelayLengths();
    offsetSeconds = offsetParameter.raw();
    feedback = modulatedValue (feedbackParameter);

    // Cutoffs are clamped to 20 Hz – 20 kHz here; `limitCutoff` then caps them again against the
    // sample rate.
    highPassHz = juce::jlimit (minimumCutoffHz, maximumCutoffHz, modulatedValue (highPassParameter));
    lowPassHz = juce::jlimit (minimumCutoffHz, maximumCutoffHz, modulatedValue (lowPassParameter));
    updateFilterCoefficients();

    pingPong = pingPongParameter.raw();
    link = linkParameter.raw();
}

void DelayFx::updateDelayLengths()
{
    // Kept inside the line so that a read never wraps more than once.
    const int longest = juce::jmax (0, static_cast<int> (leftLine.samples.size()) - 1);
    // At 48 kHz a time of 0.25 s gives 12000 samples, capped at the line size − 1.
    leftLength = juce::jlimit (0, longest, juce::roundToInt (sampleRate * leftSeconds));
    rightLength = juce::jlimit (0, longest, juce::roundToInt (sampleRate * rightSeconds));
}

void DelayFx::updateFilterCoefficients()
{
    // No valid sample rate yet: the filters keep their current coefficients.
    if (sampleRate <= 0.0f)
        return;

    // Assigning the arrays reuses the storage the coefficient objects already own, so the
    // per-block update never allocates; the numbers are those of the make... factories.
    using Design = juce::dsp::IIR::ArrayCoefficients<float>;
    *highPassCoefficients = Design::makeFirstOrderHighPass (sampleRate, limitCutoff (highPassHz));
    *lowPassCoefficients = Design::makeFirstOrderLowPass (sampleRate, limitCutoff (lowPassHz));
}

float DelayFx::limitCutoff (float hz) const noexcept
{
    // At 32 kHz the cap is 0.49 × 32000 = 15680 Hz, so a 20 kHz setting becomes 15680 Hz.
    return juce::jmin (hz, highestCutoffPerSampleRate * sampleRate);
}

void DelayFx::clearFilters()
{
    for (auto* filter : { &highPassLeft, &highPassRight, &lowPassLeft, &lowPassRight })
        filter->reset();
}

void DelayFx::processStereo (float* left, float* right, size_t numSamples)
{
    const bool pingPongOn = isOn (pingPong);
    const int leftDelay = leftLength;
    // Ping-pong and link both use the left time for the right line.
    const int rightDelay = pingPongOn || isOn (link) ? leftLength : rightLength;

    for (size_t i = 0; i < numSamples; ++i)
    {
        const float inLeft = left[i];
        const float inRight = right[i];
        const float outLeft = filterLeft (leftLine.readDelayed (leftDelay));
        const float outRight = filterRight (rightLine.readDelayed (rightDelay));

        if (pingPongOn)
        {
            // In ping-pong mode the left line takes the mono sum of both inputs plus the right
            // output's feedback, and the right line takes only the left output's feedback. A
            // repeat therefore crosses to the other side each time round.
            leftLine.writeAndStepBack (std::tanh (0.5f * (inLeft + inRight) + feedback * outRight));
            rightLine.writeAndStepBack (std::tanh (feedback * outLeft));
        }
        else
        {
            leftLine.writeAndStepBack (std::tanh (inLeft + feedback * outLeft));
            rightLine.writeAndStepBack (std::tanh (inRight + feedback * outRight));
        }

        // The outputs replace the input, so the block is fully wet.
        left[i] = outLeft;
        right[i] = outRight;
    }
}

void DelayFx::processMono (float* samples, size_t numSamples)
{
    for (size_t i = 0; i < numSamples; ++i)
    {
        // Mono input uses the left line, left filter and left delay time only.
        const float output = filterLeft (leftLine.readDelayed (leftLength));
        leftLine.writeAndStepBack (std::tanh (samples[i] + feedback * output));
        samples[i] = output;
    }
}
