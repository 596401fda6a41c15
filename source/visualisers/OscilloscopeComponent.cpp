/*
 * Copies the tap's capture buffer into its own trace on each 16 ms tick while showing, and
 * repaints only when a sample changed. paint draws the copy, so it never reads the shared buffer.
 */
#include "visualisers/OscilloscopeComponent.h"

#include "core/AudioPluginAudioProcessor.h"
#include "visualisers/DisplayColours.h"

// This keeps every trace index valid for getScopeSample.
static_assert (OscilloscopeComponent::traceLength == DisplayTaps::scopeSize);

OscilloscopeComponent::OscilloscopeComponent (AudioPluginAudioProcessor& processorToShow)
    : processor (processorToShow)
{
    // Opaque is correct because paint fills the whole bounds.
    setOpaque (true);
    startTimer (refreshIntervalMs);
}

void OscilloscopeComponent::timerCallback()
{
    if (! isShowing())
        return;

    if (takeLatestTrace())
        repaint();
}

bool OscilloscopeComponent::takeLatestTrace()
{
    bool changed = false;
    for (int i = 0; i < traceLength; ++i)
    {
        const float sample = processor.taps.getScopeSample (i);
        if (sample != trace[(size_t) i])
        {
            trace[(size_t) i] = sample;
            changed = true;
        }
    }
    return changed;
}

void OscilloscopeComponent::paint (juce::Graphics& g)
{
    g.fillAll (DisplayColours::scopeBody);
    g.setColour (DisplayColours::frame);
    g.drawRect (getLocalBounds(), 1);

    const auto w = (float) getWidth();
    const auto halfHeight = (float) getHeight() * 0.5f;

    juce::Path path;
    // A sample of ±1 reaches 90% of the half height. Example: height 200 and sample 0.5 give y =
    // 100 − 45 = 55.
    path.startNewSubPath (0.0f, halfHeight - halfHeight * trace[0] * 0.9f);
    for (int i = 1; i < traceLength; ++i)
        path.lineTo ((float) i * w / (float) (traceLength - 1), halfHeight - halfHeight * trace[(size_t) i] * 0.9f);

    g.setColour (DisplayColours::scopeTrace);
    g.strokePath (path, juce::PathStrokeType (2.0f));
}
