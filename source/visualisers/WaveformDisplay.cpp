/*
 * Draws one cycle of an oscillator's wave shape from two raw parameter values, which a timer
 * polls. Each tick calls refresh, which compares the wave index and width with the pair last shown
 * and stores the new pair when either differs. Only then, and only while the component is on
 * screen, does the tick repaint. paint samples valueAt once per pixel column and strokes the
 * resulting path. shownWave and shownWidth start at -1, so the first tick always counts as a
 * change.
 */
#include "visualisers/WaveformDisplay.h"

#include "parameters/ParameterChoices.h"
#include "visualisers/DisplayColours.h"

WaveformDisplay::WaveformDisplay (juce::AudioProcessorValueTreeState& tree,
                                  const juce::String& waveParameterId,
                                  const juce::String& widthParameterId)
    : waveValue (tree.getRawParameterValue (waveParameterId)),
      widthValue (tree.getRawParameterValue (widthParameterId))
{
    // jassert only stops debug builds, so refresh checks for null pointers again.
    jassert (waveValue != nullptr && widthValue != nullptr);
    setOpaque (true);
    startTimer (refreshIntervalMs);
}

bool WaveformDisplay::refresh()
{
    if (waveValue == nullptr || widthValue == nullptr)
        return false;

    // The wave index is held as a float and truncated to an int. Relaxed loads are enough because
    // each value is read on its own.
    const int wave = (int) waveValue->load (std::memory_order_relaxed);
    const float width = widthValue->load (std::memory_order_relaxed);

    // The floats are compared exactly, so any change of width, however small, triggers a repaint.
    if (wave == shownWave && width == shownWidth)
        return false;

    shownWave = wave;
    shownWidth = width;
    return true;
}

void WaveformDisplay::timerCallback()
{
    // Reading two values is all a tick costs; the picture is only redrawn on screen, so a hidden
    // preview keeps its values current and repaints when it shows again.
    if (refresh() && isShowing())
        repaint();
}

float WaveformDisplay::valueAt (int wave, float s, float t) noexcept
{
    using Wave = ParameterChoices::OscillatorWave;
    using ParameterChoices::indexOf;

    if (wave == indexOf (Wave::sine))
        return std::sin (juce::MathConstants<float>::twoPi * t);
    // With width s as the peak position, s = 0.25 gives -1 at t = 0, 0 at t = 0.125, 1 at t = 0.25
    // and 0 again at t = 0.625.
    if (wave == indexOf (Wave::triangle))
        return t < s ? 2.0f * t / s - 1.0f : 1.0f - 2.0f * (t - s) / (1.0f - s);
    if (wave == indexOf (Wave::saw))
        return 2.0f * t - 1.0f;
    if (wave == indexOf (Wave::inverseSaw))
        return 1.0f - 2.0f * t;
    // Here s is the duty: s = 0.25 stays high for the first quarter of the cycle.
    if (wave == indexOf (Wave::square))
        return t < s ? 1.0f : -1.0f;
    return 0.0f;
}

void WaveformDisplay::paint (juce::Graphics& g)
{
    g.fillAll (DisplayColours::waveformBody);
    g.setColour (DisplayColours::frame);
    g.drawRect (getLocalBounds(), 1);

    const int width = getWidth();
    const float w = (float) width;
    const float halfHeight = (float) getHeight() * 0.5f;

    juce::Path path;
    for (int x = 0; x < width; ++x)
    {
        const float v = valueAt (shownWave, shownWidth, (float) x / w);
        // Values are scaled to 80% of half the height, and y grows downward. For a height of 100,
        // v = 1 maps to y = 10 and v = -1 to y = 90.
        const juce::Point<float> point ((float) x, halfHeight - halfHeight * v * 0.8f);
        if (x == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    // A zero-width component runs no loop step and leaves the path empty, so nothing is stroked.
    if (! path.isEmpty())
    {
        g.setColour (DisplayColours::curve);
        g.strokePath (path, juce::PathStrokeType (2.0f));
    }
}
