#include "FilterResponse.h"
#include "Performance.h"

#include "modulation/ModSource.h"
#include "parameters/ParameterChoices.h"
#include "parameters/ParameterIds.h"
#include "support/CaseName.h"
#include "support/SignalMeasures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Every voice-level parameter the processor reads per block, set through the parameter tree,
// must reach the voices as the effect it defines: each row sets one parameter away from its
// default in a small scenario where that effect is audible and measures it at the output. A
// swapped, ignored or misread parameter leaves the measurement at another value.
//
// The same rows drive the split between parameters read through the modulation matrix and
// those read plain: a route from a constant source, deep enough to move the parameter to the
// row's value, must produce the same effect when the parameter is modulated, and must leave the
// output untouched when it is read plain.

namespace
{
    namespace Ids = ParameterIds;
    using Choices = ParameterChoices::FilterType;

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;
    constexpr double noteA4 = 440.0; // note 69, the note the rows play unless they say otherwise
    constexpr float silent = -70.0f;

    // One oscillator at 0 dB is a third of its engine; filter 1 at its volume of 0.8, centred,
    // puts half of that on each side.
    constexpr float oneOscillator = 0.4f / 3.0f;

    float decibels (float dB) { return std::pow (10.0f, dB / 20.0f); }
    double transposed (double hz, double semitones) { return hz * std::pow (2.0, semitones / 12.0); }
    float midiVelocity (float v) { return juce::MidiMessage::noteOn (1, 60, v).getFloatVelocity(); }

    float lowPassGainAtA4 (double cutoffHz, double resonance = 0.707)
    {
        return (float) std::abs (stateVariableResponse (Choices::lowpass, cutoffHz, resonance, noteA4, sampleRate));
    }

    using Settings = std::vector<std::pair<juce::String, float>>;

    Settings operator+ (Settings a, const Settings& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    //==============================================================================
    // One measurement on the output, over a window given in seconds after the first note.
    struct Check
    {
        enum class Measure { tone, rms, frequency };

        Measure measure;
        int channel;
        double frequencyHz; // of the tone measured
        double start, length;
        float expected, tolerance;

        float measureOn (const StereoRecording& recording) const
        {
            const auto& signal = recording.channel (channel);
            const int first = recording.indexAt (start), count = recording.samplesIn (length);

            switch (measure)
            {
                case Measure::tone: return SignalMeasures::toneAmplitude (signal, frequencyHz, sampleRate, first, count);
                case Measure::rms: return SignalMeasures::rms (signal, first, count);
                case Measure::frequency: return SignalMeasures::zeroCrossingFrequency (signal, sampleRate, first, count);
            }
            return 0.0f;
        }

        bool holdsOn (const StereoRecording& recording) const
        {
            return std::abs (measureOn (recording) - expected) <= tolerance;
        }

        std::string describe() const
        {
            std::ostringstream text;
            text << (measure == Measure::tone ? "tone " : measure == Measure::rms ? "rms" : "frequency");
            if (measure == Measure::tone)
                text << frequencyHz << " Hz";
            text << (channel == 0 ? " left" : " right") << " over " << start << " s + " << length << " s";
            return text.str();
        }
    };

    // The steady part of a note held from 0: every smoother and the default attack have settled.
    constexpr double steadyStart = 0.2, steadyLength = 0.4;

    Check tone (double hz, float expected, int channel = 0, double start = steadyStart, double length = steadyLength)
    {
        return { Check::Measure::tone, channel, hz, start, length, expected, 0.0015f + 0.01f * expected };
    }

    // For a measurement that carries random noise of its own.
    Check within (float tolerance, Check check)
    {
        check.tolerance = tolerance;
        return check;
    }

    Check noiseLevel (float expected)
    {
        return { Check::Measure::rms, 0, 0.0, steadyStart, steadyLength, expected, 0.015f * expected };
    }

    Check pitch (double expectedHz, double start, double length)
    {
        return { Check::Measure::frequency, 0, 0.0, start, length, (float) expectedHz, 0.01f * (float) expectedHz };
    }

    //==============================================================================
    struct HandOverCase
    {
        std::string name;
        juce::String id;
        float value;
        Settings scenario;
        // Empty: the parameter must leave the output exactly as it is.
        std::vector<Check> checks;
        bool readThroughMatrix;
        std::vector<PlayedNote> notes { { 0.0, 69 } };
        // False only where the row's value sounds like the default by design.
        bool defaultSoundsDifferent = true;
    };

    void PrintTo (const HandOverCase& c, std::ostream* stream) { *stream << c.name; }

    juce::String engineId (int e, const char* suffix) { return Ids::engine (e) + suffix; }
    juce::String oscillatorId (int e, int k, const char* suffix) { return Ids::oscillator (e, k) + suffix; }
    juce::String filterId (int f, const char* suffix) { return Ids::filter (f) + suffix; }
    juce::String envelopeId (const char* suffix) { return Ids::ampEnvelope + suffix; }

    std::string nameOf (const juce::String& id, const char* detail = "")
    {
        return (id + detail).toStdString();
    }

    // Engine e sounds alone, its three oscillators at the given levels in decibels.
    Settings engineAlone (int e, std::array<float, 3> levels)
    {
        Settings settings { { engineId (e, Ids::EngineSuffix::on), 1.0f }, { engineId (1 - e, Ids::EngineSuffix::on), 0.0f } };
        for (int k = 0; k < 3; ++k)
            settings.push_back ({ oscillatorId (e, k, Ids::OscillatorSuffix::level), levels[(size_t) k] });
        return settings;
    }

    // Oscillator 1 of engine e phase-modulated by oscillator 3, a fifth up and itself silent.
    constexpr float modulationAmount = 0.02f;
    const double modulatorHz = transposed (noteA4, 7.0);
    const double fmIndex = juce::MathConstants<double>::twoPi * 8.0 * modulationAmount; // peak phase swing in radians

    Settings frequencyModulated (int e, int k = 0)
    {
        std::array<float, 3> levels { silent, silent, silent };
        levels[(size_t) k] = 0.0f;
        return engineAlone (e, levels) + Settings { { oscillatorId (e, 2, Ids::OscillatorSuffix::coarse), 7.0f } };
    }

    void addEngineCases (std::vector<HandOverCase>& cases, int e)
    {
        using namespace Ids::EngineSuffix;
        const int other = 1 - e;

        // The other engine plays an octave up, so that a swap of the two switches shows.
        const float switched = e == 0 ? 0.0f : 1.0f; // away from the default: engine 1 on, engine 2 off
        cases.push_back ({ nameOf (engineId (e, on)), engineId (e, on), switched,
                           { { engineId (other, on), 1.0f }, { engineId (other, coarse), 12.0f } },
                           { tone (noteA4, switched * oneOscillator), tone (2.0 * noteA4, oneOscillator) }, false });

        cases.push_back ({ nameOf (engineId (e, volume)), engineId (e, volume), -12.0f, engineAlone (e, { silent, 0.0f, silent }),
                           { tone (noteA4, oneOscillator * decibels (-12.0f)) }, true });

        cases.push_back ({ nameOf (engineId (e, coarse)), engineId (e, coarse), 7.0f, engineAlone (e, { silent, silent, 0.0f }),
                           { tone (transposed (noteA4, 7.0), oneOscillator) }, true });

        cases.push_back ({ nameOf (engineId (e, fine)), engineId (e, fine), 0.5f, engineAlone (e, { silent, 0.0f, silent }),
                           { tone (transposed (noteA4, 0.5), oneOscillator) }, true });

        // White noise as the modulator: the carrier keeps the mean of cos (index x noise), noise
        // uniform in [-1, 1), and the fifth's sideband disappears into a faint noise floor.
        const auto noiseCarrier = (float) (std::sin (fmIndex) / fmIndex);
        const auto fmScenario = frequencyModulated (e) + Settings { { oscillatorId (e, 0, Ids::OscillatorSuffix::fmAmount), modulationAmount } };
        cases.push_back ({ nameOf (engineId (e, fmSourceMix)), engineId (e, fmSourceMix), 0.0f, fmScenario,
                           { within (0.005f, tone (noteA4, oneOscillator * noiseCarrier)), within (0.005f, tone (noteA4 + modulatorHz, 0.0f)) },
                           true });

        // The other engine is off: its output, now the modulator, is 0.
        cases.push_back ({ nameOf (engineId (e, fmEngineMix)), engineId (e, fmEngineMix), 1.0f, fmScenario,
                           { tone (noteA4, oneOscillator), tone (noteA4 + modulatorHz, 0.0f) }, true });

        // Noise alone, unfiltered: white noise uniform in [-1, 1) has an rms of 1 / sqrt 3; the
        // first difference halved, at colour 1, 1 / sqrt 6.
        const auto noiseAlone = engineAlone (e, { silent, silent, silent }) + Settings { { filterId (0, Ids::FilterSuffix::on), 0.0f } };
        cases.push_back ({ nameOf (engineId (e, noiseVolume)), engineId (e, noiseVolume), -12.0f, noiseAlone,
                           { noiseLevel (0.4f * decibels (-12.0f) / std::sqrt (3.0f)) }, true });
        cases.push_back ({ nameOf (engineId (e, noiseColour)), engineId (e, noiseColour), 1.0f,
                           noiseAlone + Settings { { engineId (e, noiseVolume), 0.0f } },
                           { noiseLevel (0.4f / std::sqrt (6.0f)) }, true });

        // Filter 1 hard right, filter 2 hard left at volume 0.5: the side shows the filter.
        cases.push_back ({ nameOf (engineId (e, filterMix)), engineId (e, filterMix), 1.0f,
                           engineAlone (e, { 0.0f, silent, silent })
                               + Settings { { filterId (0, Ids::FilterSuffix::pan), 1.0f }, { filterId (1, Ids::FilterSuffix::pan), -1.0f },
                                            { filterId (1, Ids::FilterSuffix::volume), 0.5f } },
                           { tone (noteA4, 0.5f / 3.0f, 0), tone (noteA4, 0.0f, 1) }, true });
    }

    void addOscillatorCases (std::vector<HandOverCase>& cases, int e, int k)
    {
        using namespace Ids::OscillatorSuffix;
        const int j = (k + 1) % 3; // a second oscillator that must not follow

        const auto levels = [k, j] (float levelJ)
        {
            std::array<float, 3> result { silent, silent, silent };
            result[(size_t) k] = 0.0f;
            result[(size_t) j] = levelJ;
            return result;
        };
        const auto alone = [&] { return engineAlone (e, levels (silent)); };

        cases.push_back ({ nameOf (oscillatorId (e, k, level)), oscillatorId (e, k, level), -12.0f,
                           engineAlone (e, levels (0.0f)) + Settings { { oscillatorId (e, j, coarse), 12.0f } },
                           { tone (noteA4, oneOscillator * decibels (-12.0f)), tone (2.0 * noteA4, oneOscillator) }, true });

        cases.push_back ({ nameOf (oscillatorId (e, k, coarse)), oscillatorId (e, k, coarse), 12.0f, engineAlone (e, levels (-6.0f)),
                           { tone (noteA4, oneOscillator * decibels (-6.0f)), tone (2.0 * noteA4, oneOscillator) }, true });

        cases.push_back ({ nameOf (oscillatorId (e, k, fine)), oscillatorId (e, k, fine), 1.0f, engineAlone (e, levels (-6.0f)),
                           { tone (noteA4, oneOscillator * decibels (-6.0f)), tone (transposed (noteA4, 1.0), oneOscillator) }, true });

        // A square of +-1 has odd harmonics of 4 / (n pi); at width a, harmonic n has
        // 4 / (n pi) |sin (n pi a)|.
        const float pi = juce::MathConstants<float>::pi;
        const float square = (float) ParameterChoices::indexOf (ParameterChoices::OscillatorWave::square);
        cases.push_back ({ nameOf (oscillatorId (e, k, wave)), oscillatorId (e, k, wave), square, alone(),
                           { tone (noteA4, oneOscillator * 4.0f / pi), tone (3.0 * noteA4, oneOscillator * 4.0f / (3.0f * pi)) }, false });

        cases.push_back ({ nameOf (oscillatorId (e, k, width)), oscillatorId (e, k, width), 0.75f,
                           alone() + Settings { { oscillatorId (e, k, wave), square } },
                           { tone (noteA4, oneOscillator * 4.0f / pi * std::sin (0.75f * pi)), tone (2.0 * noteA4, oneOscillator * 2.0f / pi) },
                           false });

        if (k < 2)
        {
            // Phase modulation by a sine of index b leaves J0 (b) of the carrier and J1 (b) in
            // each first sideband.
            cases.push_back ({ nameOf (oscillatorId (e, k, fmAmount)), oscillatorId (e, k, fmAmount), modulationAmount, frequencyModulated (e, k),
                               { tone (noteA4, oneOscillator * (float) std::cyl_bessel_j (0.0, fmIndex)),
                                 tone (noteA4 + modulatorHz, oneOscillator * (float) std::cyl_bessel_j (1.0, fmIndex)) },
                               true });
        }
        else
        {
            // Oscillator 3 modulates but is never modulated: its amount changes nothing.
            cases.push_back ({ nameOf (oscillatorId (e, k, fmAmount)), oscillatorId (e, k, fmAmount), 0.5f, frequencyModulated (e, 0),
                               {}, true });
        }
    }

    void addFilterCases (std::vector<HandOverCase>& cases, int f)
    {
        using namespace Ids::FilterSuffix;

        // Engine 1 through filter f only: filter 2 is reached through the engine's filter mix.
        const Settings through = f == 0 ? Settings {}
                                        : Settings { { Ids::engine (0) + Ids::EngineSuffix::filterMix, 1.0f }, { filterId (1, on), 1.0f } };
        const auto withCutoff = [&] (float hz) { return through + Settings { { filterId (f, cutoff), hz } }; };
        const auto responseAtA4 = [] (Choices type, double cutoffHz)
        {
            return (float) std::abs (stateVariableResponse (type, cutoffHz, 0.707, noteA4, sampleRate));
        };

        for (const auto type : { Choices::highpass, Choices::bandpass })
        {
            cases.push_back ({ nameOf (filterId (f, Ids::FilterSuffix::type), type == Choices::highpass ? "_Highpass" : "_Bandpass"),
                               filterId (f, Ids::FilterSuffix::type), (float) ParameterChoices::indexOf (type), withCutoff (1760.0f),
                               { tone (noteA4, oneOscillator * responseAtA4 (type, 1760.0)) }, false });
        }

        cases.push_back ({ nameOf (filterId (f, cutoff)), filterId (f, cutoff), 220.0f, through,
                           { tone (noteA4, oneOscillator * lowPassGainAtA4 (220.0)) }, true });

        cases.push_back ({ nameOf (filterId (f, resonance)), filterId (f, resonance), 4.0f, withCutoff (440.0f),
                           { tone (noteA4, oneOscillator * lowPassGainAtA4 (440.0, 4.0)) }, true });

        cases.push_back ({ nameOf (filterId (f, volume)), filterId (f, volume), 0.3f, through,
                           { tone (noteA4, 0.5f * 0.3f / 3.0f, 0), tone (noteA4, 0.5f * 0.3f / 3.0f, 1) }, true });

        // Linear pan law: the right side gets (pan + 1) / 2 of the filter's output.
        const float panValue = f == 0 ? -0.5f : 0.6f;
        const float right = (panValue + 1.0f) * 0.5f;
        cases.push_back ({ nameOf (filterId (f, pan)), filterId (f, pan), panValue, through,
                           { tone (noteA4, (1.0f - right) * 0.8f / 3.0f, 0), tone (noteA4, right * 0.8f / 3.0f, 1) }, true });

        // The switch at its default in a scenario where the filter is plainly audible.
        const bool defaultOn = f == 0;
        Settings switchScenario { { filterId (f, cutoff), 110.0f } };
        if (f == 1)
            switchScenario.push_back ({ Ids::engine (0) + Ids::EngineSuffix::filterMix, 1.0f });
        cases.push_back ({ nameOf (filterId (f, on)), filterId (f, on), defaultOn ? 0.0f : 1.0f, switchScenario,
                           { tone (noteA4, oneOscillator * (defaultOn ? 1.0f : lowPassGainAtA4 (110.0))) }, false });

        // The drive is not handed to the voices at all, even with a resonant filter.
        cases.push_back ({ nameOf (filterId (f, drive)), filterId (f, drive), 10.0f,
                           withCutoff (440.0f) + Settings { { filterId (f, resonance), 4.0f } }, {}, false });
    }

    void addEnvelopeCases (std::vector<HandOverCase>& cases)
    {
        using namespace Ids::EnvelopeSuffix;
        // A short window, whose centre the measured level belongs to.
        const auto levelAt = [] (double centre, float level) { return tone (noteA4, oneOscillator * level, 0, centre - 0.01, 0.02); };

        cases.push_back ({ nameOf (envelopeId (attack)), envelopeId (attack), 0.5f, {}, { levelAt (0.25, 0.5f) }, true });

        // Decay from 1 towards 0.2 after the 5 ms attack: 0.6 half-way through a 0.5 s decay.
        cases.push_back ({ nameOf (envelopeId (decay)), envelopeId (decay), 0.5f, { { envelopeId (sustain), 0.2f } },
                           { levelAt (0.255, 0.6f) }, true });

        cases.push_back ({ nameOf (envelopeId (sustain)), envelopeId (sustain), 0.3f, {}, { tone (noteA4, oneOscillator * 0.3f) }, true });

        // Released at full level after 0.3 s: half-way down a 1 s release half a second later.
        HandOverCase releaseCase { nameOf (envelopeId (release)), envelopeId (release), 1.0f, {}, { levelAt (0.8, 0.5f) }, true };
        releaseCase.notes = { { 0.0, 69, 1.0f, 0.3 } };
        cases.push_back (releaseCase);

        // ADR: with the key held, the release starts after attack plus decay (0.205 s) from the
        // sustain level of 0.5 and takes the default 0.2 s.
        cases.push_back ({ nameOf (Ids::ampEnvelopeAdr), Ids::ampEnvelopeAdr, 1.0f, { { envelopeId (decay), 0.2f }, { envelopeId (sustain), 0.5f } },
                           { levelAt (0.305, 0.25f), tone (noteA4, 0.0f, 0, 0.45, 0.1) }, false });
    }

    void addGlideAndModeCases (std::vector<HandOverCase>& cases)
    {
        // A note, released, then a second one an octave up: with a glide of 200 ms from 220 Hz
        // to 440 Hz, linear in hertz, the pitch is 330 Hz 100 ms after the second note.
        const std::vector<PlayedNote> separateNotes { { 0.0, 57, 1.0f, 0.1 }, { 0.5, 69 } };
        const float always = (float) ParameterChoices::indexOf (ParameterChoices::GlideMode::always);

        HandOverCase time { nameOf (Ids::glideTime), Ids::glideTime, 200.0f, { { Ids::glideMode, always } },
                            { pitch (330.0, 0.59, 0.02) }, true };
        time.notes = separateNotes;
        cases.push_back (time);

        HandOverCase mode { nameOf (Ids::glideMode), Ids::glideMode, always, { { Ids::glideTime, 200.0f } },
                            { pitch (330.0, 0.59, 0.02) }, false };
        mode.notes = separateNotes;
        cases.push_back (mode);

        // Five notes an octave apart, the first at full velocity, the others at half: which
        // of them still sound, and how loud, tells the voice mode.
        using Mode = ParameterChoices::VoiceMode;
        const float half = midiVelocity (0.5f);
        const std::vector<PlayedNote> fiveNotes { { 0.0, 45 }, { 0.02, 57, 0.5f }, { 0.04, 69, 0.5f }, { 0.06, 81, 0.5f }, { 0.08, 93, 0.5f } };
        const struct { Mode mode; const char* name; std::array<float, 5> velocities; } modes[] = {
            { Mode::mono, "_Mono", { 0.0f, 0.0f, 0.0f, 0.0f, half } },
            { Mode::legato, "_Legato", { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f } }, // the first note's voice at the last pitch
            { Mode::poly2, "_Poly2", { 0.0f, half, 0.0f, 0.0f, half } },
            { Mode::poly4, "_Poly4", { 0.0f, half, half, half, half } },
            { Mode::poly8, "_Poly8", { 1.0f, half, half, half, half } },
        };

        for (const auto& m : modes)
        {
            HandOverCase c { nameOf (Ids::voiceMode, m.name), Ids::voiceMode, (float) ParameterChoices::indexOf (m.mode), {}, {}, false };
            for (int n = 0; n < 5; ++n)
                c.checks.push_back (tone (110.0 * (1 << n), oneOscillator * m.velocities[(size_t) n]));
            c.notes = fiveNotes;
            c.defaultSoundsDifferent = m.mode != Mode::poly8; // eight voices: "Poly 8" sounds like "Poly 16"
            cases.push_back (c);
        }
    }

    std::vector<HandOverCase> handOverCases()
    {
        std::vector<HandOverCase> cases;

        for (int e = 0; e < Ids::numEngines; ++e)
        {
            addEngineCases (cases, e);
            for (int k = 0; k < Ids::numOscillatorsPerEngine; ++k)
                addOscillatorCases (cases, e, k);
        }

        for (int f = 0; f < Ids::numFilters; ++f)
            addFilterCases (cases, f);

        // Filter 1 hard right at volume 0.8, filter 2 hard left at volume 0.5: a quarter of
        // filter 1's output goes on through filter 2, three quarters straight out.
        cases.push_back ({ nameOf (Ids::filterRouting), Ids::filterRouting, 0.25f,
                           { { filterId (0, Ids::FilterSuffix::pan), 1.0f }, { filterId (1, Ids::FilterSuffix::pan), -1.0f },
                             { filterId (1, Ids::FilterSuffix::volume), 0.5f } },
                           { tone (noteA4, 0.5f * 0.8f * 0.25f / 3.0f, 0), tone (noteA4, 0.75f * 0.8f / 3.0f, 1) }, true });

        addEnvelopeCases (cases);
        addGlideAndModeCases (cases);
        return cases;
    }

    //==============================================================================
    double lengthOf (const HandOverCase& c)
    {
        double seconds = steadyStart + steadyLength;
        for (const auto& check : c.checks)
            seconds = std::max (seconds, check.start + check.length);
        return seconds;
    }

    // LFO 2 as a constant +1: a square of 99 % duty at the lowest rate stays high for 99 s.
    const Settings lfo2ConstantPlusOne { { Ids::lfo (1) + Ids::LfoSuffix::wave, 3.0f },
                                         { Ids::lfo (1) + Ids::LfoSuffix::symmetry, 0.99f },
                                         { Ids::lfo (1) + Ids::LfoSuffix::rateHz, 0.01f } };

    StereoRecording render (const HandOverCase& c, const std::function<void (ProcessorHarness&)>& change = {})
    {
        ProcessorHarness harness (sampleRate, blockSize);
        harness.processor.setRandomSeed (7);
        harness.processor.modMatrix.removeRoute (lfo1, filterId (0, Ids::FilterSuffix::cutoff)); // it would sweep filter 1

        for (const auto& [id, value] : lfo2ConstantPlusOne + c.scenario)
            harness.setParameter (id, value);
        if (change)
            change (harness);

        return recordPerformance (harness, c.notes, lengthOf (c));
    }

    bool sameOutput (const StereoRecording& a, const StereoRecording& b)
    {
        return a.left == b.left && a.right == b.right;
    }

    bool allChecksHold (const StereoRecording& recording, const std::vector<Check>& checks)
    {
        for (const auto& check : checks)
            if (! check.holdsOn (recording))
                return false;
        return true;
    }

    void expectChecks (const StereoRecording& recording, const std::vector<Check>& checks)
    {
        for (const auto& check : checks)
            EXPECT_NEAR (check.measureOn (recording), check.expected, check.tolerance) << check.describe();
    }
}

class VoiceHandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P (VoiceHandOver, ParameterSetThroughTheTreeHasItsEffectAtTheOutput)
{
    const auto& c = GetParam();
    const auto atDefault = render (c);
    const auto changed = render (c, [&] (ProcessorHarness& h) { h.setParameter (c.id, c.value); });

    if (c.checks.empty())
    {
        EXPECT_TRUE (sameOutput (changed, atDefault));
        return;
    }

    expectChecks (changed, c.checks);
    if (c.defaultSoundsDifferent)
    {
        EXPECT_FALSE (allChecksHold (atDefault, c.checks)) << "the scenario alone already shows the effect";
    }
}

TEST_P (VoiceHandOver, RouteActsOnlyOnParametersReadThroughTheMatrix)
{
    const auto& c = GetParam();
    const auto routed = render (c, [&] (ProcessorHarness& h)
    {
        // From where the scenario left the parameter to the row's value, in normalised units.
        auto* parameter = h.processor.parameters.getParameter (c.id);
        const float depth = parameter->convertTo0to1 (c.value) - parameter->getValue();
        h.processor.modMatrix.addRoute (lfo2, c.id, depth);
    });

    if (c.readThroughMatrix && ! c.checks.empty())
        expectChecks (routed, c.checks);
    else
        EXPECT_TRUE (sameOutput (routed, render (c))) << "a route to a parameter read plain changed the output";
}

INSTANTIATE_TEST_SUITE_P (Processor, VoiceHandOver, ::testing::ValuesIn (handOverCases()), CaseName());
