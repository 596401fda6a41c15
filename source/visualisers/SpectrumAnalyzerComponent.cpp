/*
 * Turns the tap's handed-over blocks into a magnitude spectrum and draws it on a log-frequency,
 * decibel axis. Each tick while showing checks the flag with acquire ordering, windows and
 * transforms fftData in place, copies the lower bins, then clears the flag with release ordering
 * to return the buffer. Painting works only from the copy.
 */
#include "visualisers/SpectrumAnalyzerComponent.h"

#include "core/AudioPluginAudioProcessor.h"
#include "visualisers/DisplayColours.h"

SpectrumAnalyzerComponent::SpectrumAnalyzerComponent (AudioPluginAudioProcessor& processorToShow)
    : processor (processorToShow),
      fft (DisplayTaps::fftOrder),
      window ((size_t) DisplayTaps::fftSize, juce::dsp::WindowingFunction<float>::hann, true)
{
    setOpaque (true);
    startTimer (refreshIntervalMs);
}

void SpectrumAnalyzerComponent::timerCallback()
{
    // While hidden the block stays with the analyser, so the tap stops copying until it shows.
    if (! isShowing())
        return;

    if (analyseReadyBlock())
        repaint();
}

bool SpectrumAnalyzerComponent::analyseReadyBlock()
{
    auto& taps = processor.taps;
    if (! taps.nextFftBlockReady.load (std::memory_order_acquire))
        return false;

    auto* data = taps.fftData.data();
    window.multiplyWithWindowingTable (data, (size_t) DisplayTaps::fftSize);
    // This transform needs a buffer of twice fftSize, which is why fftData is that long.
    fft.performFrequencyOnlyForwardTransform (data);
    std::copy (data, data + numShownBins, magnitudes.begin());

    taps.nextFftBlockReady.store (false, std::memory_order_release);
    return true;
}

juce::Path SpectrumAnalyzerComponent::spectrumPath (float w, float h) const
{
    juce::Path path;
    bool started = false;
    // Example: at 48 kHz each bin is 48000 / 2048 ≈ 23.4 Hz wide. A sample rate of zero puts every
    // bin below 20 Hz, leaving an empty path.
    const double binWidth = processor.getSampleRate() / (double) DisplayTaps::fftSize;
    const float decades = std::log10 (highestFrequency / lowestFrequency);

    for (int bin = 1; bin < numShownBins; ++bin)
    {
        const auto frequency = (float) (bin * binWidth);
        if (frequency > highestFrequency)
            break;
        if (frequency < lowestFrequency)
            continue;

        // Dividing by numShownBins scales the raw magnitude before conversion to decibels.
        const float magnitude = magnitudes[(size_t) bin] / (float) numShownBins;
        const float level = magnitude > 0.0f ? juce::jmax (floorDecibels, 20.0f * std::log10 (magnitude))
                                             : floorDecibels;
        // x is the log position between 20 Hz and 20 kHz; 2 kHz lands at 2/3 of the width. y puts
        // 0 dB at the top and −80 dB at the bottom, so −40 dB lands at h/2.
        const juce::Point<float> point (w * std::log10 (frequency / lowestFrequency) / decades,
                                        h - h * (level - floorDecibels) / -floorDecibels);
        if (started)
            path.lineTo (point);
        else
            path.startNewSubPath (point);
        started = true;
    }

    return path;
}

void SpectrumAnalyzerComponent::paint (juce::Graphics& g)
{
    g.fillAll (DisplayColours::scopeBody);
    g.setColour (DisplayColours::frame);
    g.drawRect (getLocalBounds(), 1);

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto path = spectrumPath (w, h);
    if (path.isEmpty())
        return;

    // The fill closes the curve down to the bottom corners. Its gradient fades from the curve
    // colour at the bottom to transparent at the top.
    auto area = path;
    area.lineTo (w, h);
    area.lineTo (0.0f, h);
    area.closeSubPath();
    g.setGradientFill (juce::ColourGradient (DisplayColours::curve.withAlpha ((juce::uint8) 0x99), 0.0f, h,
                                             juce::Colours::transparentBlack, 0.0f, 0.0f, false));
    g.fillPath (area);

    g.setColour (DisplayColours::curve);
    g.strokePath (path, juce::PathStrokeType (2.0f));
}
