#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <complex>
#include <vector>

// Measurements on a rendered signal, each over a window [start, start + length) of samples.
namespace SignalMeasures
{
    // Peak amplitude of the sine of the given frequency in the window, from one bin of a
    // Hann-windowed Fourier transform. Exact for a steady sine whose frequency fits a whole
    // number of cycles in the window; a tone whose amplitude ramps linearly reads as its
    // amplitude at the window's centre; tones a few bins away hardly leak in.
    inline float toneAmplitude (const std::vector<float>& signal, double frequencyHz, double sampleRate,
                                int start, int length)
    {
        std::complex<double> sum;
        double windowSum = 0.0;
        const double step = juce::MathConstants<double>::twoPi * frequencyHz / sampleRate;

        for (int i = 0; i < length; ++i)
        {
            const double weight = 0.5 * (1.0 - std::cos (juce::MathConstants<double>::twoPi * i / length));
            sum += weight * (double) signal[(size_t) (start + i)] * std::polar (1.0, -step * i);
            windowSum += weight;
        }

        return (float) (2.0 * std::abs (sum) / windowSum);
    }

    inline float rms (const std::vector<float>& signal, int start, int length)
    {
        double sum = 0.0;
        for (int i = start; i < start + length; ++i)
            sum += (double) signal[(size_t) i] * signal[(size_t) i];
        return (float) std::sqrt (sum / length);
    }

    // Mean frequency between the first and the last rising zero crossing in the window, the
    // crossings placed by linear interpolation between samples. 0 when fewer than two occur.
    inline float zeroCrossingFrequency (const std::vector<float>& signal, double sampleRate, int start, int length)
    {
        double first = -1.0, last = -1.0;
        int crossings = 0;

        for (int i = start + 1; i < start + length; ++i)
        {
            const float before = signal[(size_t) i - 1], after = signal[(size_t) i];
            if (before < 0.0f && after >= 0.0f)
            {
                const double position = (i - 1) + (double) before / (double) (before - after);
                if (crossings++ == 0)
                    first = position;
                last = position;
            }
        }

        return crossings < 2 ? 0.0f : (float) ((crossings - 1) * sampleRate / (last - first));
    }
}
