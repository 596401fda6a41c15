/*
 * Turns a filter's cutoff, Q and type into a drawable magnitude-response path. Coefficients come
 * from JUCE's IIR designer at a fixed 44.1 kHz rate, so the graph does not depend on the host's
 * sample rate. createCurve samples the response once per pixel column on a logarithmic frequency
 * axis, scales any peak above unity down to 0 dB, converts to decibels and maps these to y within
 * the area. createFill takes that path and closes it along the area's bottom for the gradient fill
 * beneath it.
 */
#include "editor/FilterResponseCurve.h"

#include "parameters/ParameterChoices.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

namespace
{
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    // Any type index other than low-pass or high-pass gets band-pass coefficients.
    Coefficients::Ptr makeCoefficients (const FilterResponseCurve::Settings& settings)
    {
        using ParameterChoices::FilterType;
        using ParameterChoices::indexOf;
        const auto rate = FilterResponseCurve::graphSampleRate;

        if (settings.type == indexOf (FilterType::lowpass))
            return Coefficients::makeLowPass (rate, settings.cutoffHz, settings.q);
        if (settings.type == indexOf (FilterType::highpass))
            return Coefficients::makeHighPass (rate, settings.cutoffHz, settings.q);
        return Coefficients::makeBandPass (rate, settings.cutoffHz, settings.q);
    }
}

juce::Path FilterResponseCurve::createCurve (const Settings& settings, juce::Rectangle<float> area)
{
    juce::Path curve;
    // The width is truncated, and an area less than one pixel wide gives an empty path, which
    // paintCurve checks for.
    const auto numPoints = (int) area.getWidth();
    if (numPoints <= 0)
        return curve;

    const auto coefficients = makeCoefficients (settings);
    std::vector<double> magnitudes ((size_t) numPoints);
    double largest = 0.0;

    for (int i = 0; i < numPoints; ++i)
    {
        // i / width runs from 0 to just under 1, so the frequency runs from 20 Hz up to just under
        // 20 kHz. Halfway across it is 20 × 1000^0.5 ≈ 632 Hz.
        const auto frequency = lowestHz * std::pow (frequencySpan, (float) i / area.getWidth());
        magnitudes[(size_t) i] = coefficients->getMagnitudeForFrequency (frequency, graphSampleRate);
        largest = juce::jmax (largest, magnitudes[(size_t) i]);
    }

    // Scale a resonant peak down to 0 dB; a response without overshoot is drawn as it is.
    const auto scale = largest > 1.0 ? 1.0 / largest : 1.0;
    const auto bottom = area.getBottom();

    for (int i = 0; i < numPoints; ++i)
    {
        const auto magnitude = magnitudes[(size_t) i] * scale;
        // A zero magnitude has no logarithm and is pinned to the floor. Anything below -24 dB is
        // also clamped: a magnitude of 0.01 (-40 dB) draws at -24.
        const auto level = magnitude <= 0.0 ? floorDb
                                            : juce::jmax (floorDb, (float) (20.0 * std::log10 (magnitude)));
        // The dB range maps linearly onto the height, so 0 dB lands (0 + 24) / 36 = 2/3 of the way
        // up from the bottom.
        const auto y = juce::jlimit (area.getY(), bottom,
                                     bottom - (level - floorDb) / (ceilingDb - floorDb) * area.getHeight());
        const juce::Point<float> point (area.getX() + (float) i, y);

        if (i == 0)
            curve.startNewSubPath (point);
        else
            curve.lineTo (point);
    }

    return curve;
}

juce::Path FilterResponseCurve::createFill (const juce::Path& curve, juce::Rectangle<float> area)
{
    auto fill = curve;
    if (fill.isEmpty())
        return fill;

    // Appends the area's bottom-right and bottom-left corners to the curve; an empty curve is
    // returned unchanged.
    fill.lineTo (area.getRight(), area.getBottom());
    fill.lineTo (area.getX(), area.getBottom());
    fill.closeSubPath();
    return fill;
}
