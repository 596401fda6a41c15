/*
 * Builds the reference sounds by setting fixed parameter values and modulation routes on an
 * AudioPluginAudioProcessor. Each apply function passes a list of identifier and value pairs to
 * setAll, which sets them in list order through setPlainValue. Identifiers are assembled from
 * helpers such as engine, filter and oscillator plus a suffix, and choice parameters take the
 * index of the wanted choice. Only the listed parameters change, so each sound is layered over
 * whatever state the processor already holds. addLfoRoutes also adds routes to the processor's
 * modMatrix.
 */
#include "ReferenceSounds.h"

#include "core/AudioPluginAudioProcessor.h"
#include "parameters/ParameterChoices.h"
#include "parameters/ParameterIds.h"
#include "parameters/PlainValue.h"

#include <stdexcept>
#include <utility>

namespace
{
    using namespace ParameterIds;
    using namespace ParameterChoices;

    // An unknown identifier throws instead of being skipped, so a mistyped or renamed identifier
    // fails loudly instead of silently producing a different sound.
    void set (AudioPluginAudioProcessor& processor, const juce::String& id, float plainValue)
    {
        auto* parameter = processor.parameters.getParameter (id);
        if (parameter == nullptr)
            throw std::invalid_argument ("no parameter with the identifier \"" + id.toStdString() + "\"");

        // setPlainValue gets the value exactly as written in the lists below, such as 2500 for a
        // cutoff, so no normalising happens here.
        setPlainValue (*parameter, plainValue);
    }

    // If an identifier appears twice, the later pair wins, because values are set one by one in
    // order.
    void setAll (AudioPluginAudioProcessor& processor, std::initializer_list<std::pair<juce::String, float>> values)
    {
        for (const auto& [id, value] : values)
            set (processor, id, value);
    }

    // The plain value of a choice parameter set to this choice.
    template <typename Choice>
    float choice (Choice value) { return static_cast<float> (indexOf (value)); }

    // Indices count from zero, so osc (0, 1, Osc::wave) is the wave of the second oscillator of
    // engine 1, as the comments below number them.
    juce::String osc (int engineIndex, int oscillatorIndex, const char* suffix)
    {
        return oscillator (engineIndex, oscillatorIndex) + suffix;
    }
}

namespace ReferenceSounds
{
    // Engine 2 and filter 2 are switched on here explicitly, while engine 1 and filter 1 get no on
    // setting and keep their current state.
    void applyHeavy (AudioPluginAudioProcessor& processor)
    {
        namespace Engine = EngineSuffix;
        namespace Osc = OscillatorSuffix;
        namespace Filter = FilterSuffix;
        namespace Effect = EffectSuffix;
        // Prefixes for the zero-based engines, filters and three series and three aux effect
        // slots, each joined with a suffix below to form a full identifier.
        const auto e1 = engine (0), e2 = engine (1), f1 = filter (0), f2 = filter (1);
        const auto s1 = seriesSlot (0), s2 = seriesSlot (1), s3 = seriesSlot (2);
        const auto a1 = auxSlot (0), a2 = auxSlot (1), a3 = auxSlot (2);

        setAll (processor, {
            // Engine 1: saw and square, phase-modulated by oscillator 3, with noise.
            { osc (0, 0, Osc::wave), choice (OscillatorWave::saw) }, { osc (0, 1, Osc::wave), choice (OscillatorWave::square) },
            { osc (0, 1, Osc::level), -6 }, { osc (0, 1, Osc::coarse), 7 },
            { osc (0, 1, Osc::width), 0.7f }, { osc (0, 2, Osc::wave), choice (OscillatorWave::sine) },
            { osc (0, 2, Osc::level), -12 }, { osc (0, 2, Osc::coarse), 12 },
            { osc (0, 0, Osc::fmAmount), 0.3f }, { osc (0, 1, Osc::fmAmount), 0.2f },
            { e1 + Engine::noiseVolume, -30 }, { e1 + Engine::noiseColour, 0.3f },
            // Engine 2: triangle and inverted saw, cross-modulated by engine 1.
            { e2 + Engine::on, 1 }, { e2 + Engine::volume, -3 }, { e2 + Engine::coarse, -12 },
            { osc (1, 0, Osc::wave), choice (OscillatorWave::triangle) }, { osc (1, 0, Osc::width), 0.6f },
            { osc (1, 1, Osc::wave), choice (OscillatorWave::inverseSaw) }, { osc (1, 1, Osc::level), -9 },
            { osc (1, 1, Osc::fine), 0.07f }, { e2 + Engine::fmEngineMix, 0.4f },
            { osc (1, 0, Osc::fmAmount), 0.15f }, { e2 + Engine::noiseVolume, -36 }, { e2 + Engine::noiseColour, 0.8f },
            // Both filters, half serial.
            { f1 + Filter::cutoff, 2500 }, { f1 + Filter::resonance, 2.0f }, { f2 + Filter::on, 1 },
            { f2 + Filter::type, choice (FilterType::bandpass) }, { f2 + Filter::cutoff, 900 },
            { f2 + Filter::resonance, 1.2f }, { e2 + Engine::filterMix, 0.5f }, { filterRouting, 0.5f },
            { f1 + Filter::pan, -0.3f }, { f2 + Filter::pan, 0.4f },
            // All six effect slots.
            { s1 + Effect::type, choice (EffectType::distortion) }, { s1 + Effect::distortionDrive, 3 }, { s1 + Effect::mix, 0.4f },
            { s2 + Effect::type, choice (EffectType::chorus) }, { s2 + Effect::mix, 0.5f },
            { s3 + Effect::type, choice (EffectType::delay) }, { s3 + Effect::delayTimeLeft, 0.25f },
            { s3 + Effect::delayTimeRight, 0.375f }, { s3 + Effect::delayLink, 0 }, { s3 + Effect::mix, 0.3f },
            { a1 + Effect::type, choice (EffectType::reverb) }, { a1 + Effect::mix, 1 },
            { a2 + Effect::type, choice (EffectType::phaser) }, { a2 + Effect::mix, 0.5f },
            { a3 + Effect::type, choice (EffectType::bitcrusher) }, { a3 + Effect::bitDepth, 10 },
            { a3 + Effect::bitDownsample, 2.5f }, { a3 + Effect::mix, 0.3f },
            { auxSend, 0.5f },
        });
    }

    void addLfoRoutes (AudioPluginAudioProcessor& processor)
    {
        // Only LFO indices 1 and 2 get rate, sync or wave settings here; the routes below draw on
        // the sources lfo1, lfo2 and lfo3.
        setAll (processor, { { lfo (1) + LfoSuffix::rateHz, 3.0f }, { lfo (1) + LfoSuffix::wave, choice (LfoWave::triangle) },
                             { lfo (2) + LfoSuffix::sync, choice (LfoSync::synced) },
                             { lfo (2) + LfoSuffix::wave, choice (LfoWave::random) } });

        // Ten routes in all, each from one LFO source to one destination identifier with a signed
        // amount, such as -0.25 on filter 2's cutoff and -0.2 on oscillator 2's level.
        auto& matrix = processor.modMatrix;
        matrix.addRoute (lfo1, filter (0) + FilterSuffix::cutoff, 0.3f);
        matrix.addRoute (lfo1, osc (0, 0, OscillatorSuffix::fine), 0.1f);
        matrix.addRoute (lfo1, seriesSlot (2) + EffectSuffix::delayFeedback, 0.2f);
        matrix.addRoute (lfo2, filter (1) + FilterSuffix::cutoff, -0.25f);
        matrix.addRoute (lfo2, engine (1) + EngineSuffix::volume, 0.1f);
        matrix.addRoute (lfo2, filter (0) + FilterSuffix::pan, 0.5f);
        matrix.addRoute (lfo2, osc (0, 0, OscillatorSuffix::fmAmount), 0.2f);
        matrix.addRoute (lfo3, osc (0, 1, OscillatorSuffix::level), -0.2f);
        matrix.addRoute (lfo3, auxSlot (0) + EffectSuffix::reverbSize, 0.3f);
        matrix.addRoute (lfo3, seriesSlot (0) + EffectSuffix::mix, 0.2f);
    }

    void applyLegatoGlide (AudioPluginAudioProcessor& processor)
    {
        // Seven parameters are set: voice mode, glide mode, a glide time of 120, engine 1's first
        // oscillator wave, filter 1's cutoff of 4000 and resonance of 3, and the amp envelope
        // release.
        setAll (processor, { { voiceMode, choice (VoiceMode::legato) }, { glideMode, choice (GlideMode::always) },
                             { glideTime, 120 }, { osc (0, 0, OscillatorSuffix::wave), choice (OscillatorWave::saw) },
                             { filter (0) + FilterSuffix::cutoff, 4000 }, { filter (0) + FilterSuffix::resonance, 3 },
                             { ampEnvelope + EnvelopeSuffix::release, 0.3f } });
    }
}
