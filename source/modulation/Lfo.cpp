/*
 * Produces one LFO value per step. The phase runs freely at a rate from hertz or tempo, or, when
 * synced with the transport playing, is read from the beat position. The offset is added and
 * wrapped, the wave is evaluated and the one-pole smoother moves toward it. The smoothing
 * coefficient stays 0, freezing the output, until configure sets it.
 */
#include "modulation/Lfo.h"

#include "voice/VectorSine.h"

#include <cmath>

namespace
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    constexpr float divisionBeats[] = { 1.0f, 0.5f, 0.75f, 1.0f / 3.0f, 0.25f, 0.375f, 1.0f / 6.0f,
                                        0.125f, 0.1875f, 1.0f / 12.0f, 0.0625f, 0.09375f, 1.0f / 24.0f, 0.03125f };
    constexpr int numDivisions = (int) (sizeof (divisionBeats) / sizeof (divisionBeats[0]));
}

Lfo::Lfo() = default;

float Lfo::beatsPerCycleForDivision (int divisionIndex)
{
    return divisionBeats[juce::jlimit (0, numDivisions - 1, divisionIndex)];
}

float Lfo::smoothingCoefficient (float smooth, double rate)
{
    if (smooth <= 0.001f)
        return 1.0f;

    // smooth 0.5 gives a 200 × 0.001^0.5 ≈ 6.3 Hz corner, which at 48 kHz makes a coefficient of
    // about 0.00083.
    const float corner = 200.0f * std::pow (0.001f, smooth);
    return 1.0f - std::exp (-twoPi * corner / static_cast<float> (rate));
}

void Lfo::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    phase = 0.0f;
    smoothed = 0.0f;
    smoothingCoeff = 0.0f;
    output.store (0.0f, std::memory_order_relaxed);
    // Both random values start equal, so the first random-wave cycle stays flat until the first
    // wrap draws a new target.
    randomCurrent = randomPrevious = drawRandomValue();
}

void Lfo::configure (const Settings& newSettings)
{
    settings = newSettings;
    settings.symmetry = juce::jlimit (0.01f, 0.99f, settings.symmetry);
    smoothingCoeff = smoothingCoefficient (settings.smooth, sampleRate);
}

void Lfo::setTransport (double tempoBpm, double positionInBeats, bool isPlaying)
{
    tempo = tempoBpm > 0.0 ? tempoBpm : 120.0;
    position = positionInBeats;
    playing = isPlaying;
}

void Lfo::advancePhase()
{
    if (settings.syncMode == Sync::synced && playing)
    {
        // Negative beat positions wrap forward: position -0.1 with 0.25 beats per cycle gives
        // -0.4, which fmod keeps, so the phase becomes 0.6.
        auto locked = std::fmod (position / static_cast<double> (settings.beatsPerCycle), 1.0);
        if (locked < 0.0)
            locked += 1.0;
        phase = static_cast<float> (locked);
        // Moves on by one sample in beats: at 120 BPM and 48 kHz that is 2/48000 beat.
        position += (tempo / 60.0) / sampleRate;
        return;
    }

    phase += cyclesPerSample();
    while (phase >= 1.0f)
        phase -= 1.0f;
}

float Lfo::cyclesPerSample() const
{
    const float cyclesPerSecond = settings.syncMode == Sync::synced
                                      ? static_cast<float> ((tempo / 60.0) / static_cast<double> (settings.beatsPerCycle))
                                      : settings.rateHz;
    return cyclesPerSecond / static_cast<float> (sampleRate);
}

float Lfo::waveValue (float x)
{
    const float s = settings.symmetry;

    switch (settings.wave)
    {
        case Wave::sine:     return std::sin (twoPi * x);
        // Rises from -1 at x = 0 to 1 at x = s, then falls back to -1 at x = 1; with s = 0.5, x =
        // 0.25 gives 0.
        case Wave::triangle: return x < s ? 2.0f * x / s - 1.0f : 1.0f - 2.0f * (x - s) / (1.0f - s);
        case Wave::saw:      return 2.0f * x - 1.0f;
        case Wave::square:   return x < s ? 1.0f : -1.0f;
        case Wave::sampleAndHold:
        case Wave::random:
        {
            // A position below the last one means the cycle wrapped, so a new target is drawn;
            // positions include the offset, so the draw happens where the offset cycle restarts.
            if (x < lastPosition)
            {
                randomPrevious = randomCurrent;
                randomCurrent = drawRandomValue();
            }
            lastPosition = x;
            // Random ramps linearly from the previous target to the new one across the cycle;
            // sample-and-hold jumps straight to the new one.
            return settings.wave == Wave::sampleAndHold ? randomCurrent
                                                        : randomPrevious + (randomCurrent - randomPrevious) * x;
        }
        default: return 0.0f;
    }
}

float Lfo::advance()
{
    advancePhase();

    const float shifted = settings.phaseOffset + phase;
    const float x = shifted - std::floor (shifted);

    smoothed += (waveValue (x) - smoothed) * smoothingCoeff;

    const float value = outputFor (smoothed);
    output.store (value, std::memory_order_relaxed);
    return value;
}

float Lfo::advance (int numSamples)
{
    // A synced LFO on a playing transport takes its phase from the beat position every sample.
    if (settings.syncMode == Sync::synced && playing)
    {
        for (int i = 0; i < numSamples; ++i)
            advance();
        return getOutput();
    }

    if (numSamples <= 0)
        return getOutput();

    // The same steps as advance(), with what stays the same through the block worked out once.
    const float phaseIncrement = cyclesPerSample();
    int done = 0;
    // Only a sine has the four-at-once path; for 10 samples it takes 8 and stepWithoutSync takes
    // the last 2.
    if (settings.wave == Wave::sine)
        done = stepSinesWithoutSync (numSamples, phaseIncrement);
    for (int i = done; i < numSamples; ++i)
        stepWithoutSync (phaseIncrement);

    const float value = outputFor (smoothed);
    output.store (value, std::memory_order_relaxed);
    return value;
}

int Lfo::stepSinesWithoutSync (int numSamples, float phaseIncrement)
{
    // The steps of stepWithoutSync() for a sine wave, with the sines of four samples taken at once.
    int done = 0;
    for (; done + 4 <= numSamples; done += 4)
    {
        alignas (16) float angles[4], sines[4];
        for (auto& angle : angles)
            angle = twoPi * nextPosition (phaseIncrement);

        VectorSine::sin4 (angles, sines);
        for (const float sine : sines)
            smoothed += (sine - smoothed) * smoothingCoeff;
    }
    return done;
}

float Lfo::nextPosition (float phaseIncrement)
{
    phase += phaseIncrement;
    while (phase >= 1.0f)
        phase -= 1.0f;

    const float shifted = settings.phaseOffset + phase;
    return shifted - std::floor (shifted);
}

float Lfo::stepWithoutSync (float phaseIncrement)
{
    smoothed += (waveValue (nextPosition (phaseIncrement)) - smoothed) * smoothingCoeff;
    return smoothed;
}
