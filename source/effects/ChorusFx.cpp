/*
 * Each block copies the four slot parameters into JUCE's chorus, clamping the centre delay, and
 * hands the chorus and context to the runner. `prepare` readies the chorus and runner with the
 * same spec.
 */
#include "effects/ChorusFx.h"

#include "parameters/ParameterIds.h"

namespace
{
    // The centre delays JUCE's chorus accepts, in milliseconds.
    constexpr float shortestCentreDelayMs = 1.0f;
    constexpr float longestCentreDelayMs = 100.0f;
}

ChorusFx::ChorusFx (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix)
    : rateParameter (tree, prefix + ParameterIds::EffectSuffix::chorusRate),
      depthParameter (tree, prefix + ParameterIds::EffectSuffix::chorusDepth),
      delayParameter (tree, prefix + ParameterIds::EffectSuffix::chorusDelay),
      feedbackParameter (tree, prefix + ParameterIds::EffectSuffix::chorusFeedback)
{
    // At a mix of 1 the slot outputs only the chorused signal, with no dry part.
    chorus.setMix (1.0f);
}

void ChorusFx::prepare (const juce::dsp::ProcessSpec& spec)
{
    chorus.prepare (spec);
    runner.prepare (spec);
}

void ChorusFx::reset()
{
    chorus.reset();
}

void ChorusFx::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    chorus.setRate (rateParameter.raw());
    chorus.setDepth (depthParameter.raw());
    // Values outside the range the chorus accepts are clamped to its ends, so 0.5 ms becomes 1 ms.
    chorus.setCentreDelay (juce::jlimit (shortestCentreDelayMs, longestCentreDelayMs, delayParameter.raw()));
    chorus.setFeedback (feedbackParameter.raw());
    runner.run (chorus, context);
}
