// Lane vectors pass by value between the functions of this file, and through the filter's
// step template (see VoiceLanes.h). Before the includes, so that it covers the templates too.
#if defined (__GNUC__) && ! defined (__clang__)
 #pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "voice/VoiceBank.h"

#include "voice/SynthVoice.h"
#include "voice/VectorSine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Every formula below repeats, lane by lane, the one the single voice uses (OscillatorState,
// NoiseSource, VoiceEngine, VoiceFilters, SynthVoice), with its operations in the same order:
// float arithmetic is not associative, and the lanes must give the voices' own numbers.
namespace
{
    using Floats = VoiceLanes::Floats;
    using Mask = VoiceLanes::Mask;
    using VoiceLanes::any;
    using VoiceLanes::all;
    using VoiceLanes::select;

    // Band-limited step residual: 0 away from the step, so computed only near it.
    forcedinline Floats stepResidual (Floats t, Floats increment) noexcept
    {
        // Lanes with t below the increment lie just after the step, and lanes above 1 - increment
        // lie just before the wrap. For example, with increment 0.01 and t 0.005, x is 0.5, and 1
        // - 0.25 - 1 gives -0.25.
        const Mask afterStep = t < increment;
        const Mask beforeStep = t > 1.0f - increment;
        // When no lane is near a step, every lane's residual is 0, as in the scalar version, and
        // the divisions are skipped.
        if (! any (afterStep | beforeStep))
            return Floats {};

        // Both branches are computed for every lane and select keeps the right one. Values in
        // lanes that are not selected, including any infinity from a zero increment, never reach
        // the result.
        const Floats x1 = t / increment;
        const Floats x2 = (t - 1.0f) / increment;
        const Floats after = 2.0f * x1 - x1 * x1 - 1.0f;
        const Floats before = x2 * x2 + 2.0f * x2 + 1.0f;
        // The after-step branch is tested first, as in OscillatorState. When both conditions hold,
        // which happens for an increment above 0.5, it wins.
        return select (afterStep, after, select (beforeStep, before, Floats {}));
    }

    // Band-limited ramp residual, likewise 0 away from the corner.
    forcedinline Floats rampResidual (Floats t, Floats increment) noexcept
    {
        // With increment 0.01 and t 0, x1 is -1, so the residual is 1/3. It falls to 0 at t =
        // increment.
        const Mask afterCorner = t < increment;
        const Mask beforeCorner = t > 1.0f - increment;
        if (! any (afterCorner | beforeCorner))
            return Floats {};

        const Floats x1 = t / increment - 1.0f;
        const Floats x2 = (t - 1.0f) / increment + 1.0f;
        const Floats after = -(x1 * x1 * x1) / 3.0f;
        const Floats before = x2 * x2 * x2 / 3.0f;
        return select (afterCorner, after, select (beforeCorner, before, Floats {}));
    }

    // A single wrap is enough because increments are limited to Nyquist / rate, at most 0.5, so
    // the phase stays in [0, 1).
    forcedinline Floats advancedPhase (Floats phase, Floats increment) noexcept
    {
        const Floats next = phase + increment;
        return select (next >= 1.0f, next - 1.0f, next);
    }

    // Shifts the cycle so that the width point lands at 0. For example, width 0.25 and t 0.5 give
    // 1.25, which becomes 0.25.
    forcedinline Floats positionAfterWidth (Floats t, Floats width) noexcept
    {
        const Floats t2 = t + 1.0f - width;
        return select (t2 >= 1.0f, t2 - 1.0f, t2);
    }

    forcedinline Floats sine (Floats t) noexcept
    {
        // The angle is multiplied in float, exactly as the scalar oscillator does, before the sine
        // is taken.
        const Floats angle = juce::MathConstants<float>::twoPi * t;
        alignas (16) float in[VoiceLanes::count], out[VoiceLanes::count];
        std::memcpy (in, &angle.lo, sizeof (angle.lo));
        std::memcpy (in + 4, &angle.hi, sizeof (angle.hi));
        // Each half of the eight lanes goes through sin4, which returns std::sin's own bits, so
        // each lane equals the voice's std::sin.
        VectorSine::sin4 (in, out);
        VectorSine::sin4 (in + 4, out + 4);
        Floats result;
        std::memcpy (&result.lo, out, sizeof (result.lo));
        std::memcpy (&result.hi, out + 4, sizeof (result.hi));
        return result;
    }

    forcedinline Floats triangle (Floats t, Floats increment, Floats width, Floats halfSlopeChange) noexcept
    {
        // Both slopes are computed for every lane and chosen by t < width. The halfSlopeChange
        // comes in per lane rather than from OscillatorState's cache.
        const Floats rising = 2.0f * t / width - 1.0f;
        const Floats falling = 1.0f - 2.0f * (t - width) / (1.0f - width);
        const Floats naive = select (t < width, rising, falling);
        return naive + increment * halfSlopeChange * rampResidual (t, increment)
                     - increment * halfSlopeChange * rampResidual (positionAfterWidth (t, width), increment);
    }

    forcedinline Floats waveSample (OscillatorState::Wave wave, Floats t, Floats increment, Floats width,
                                    Floats halfSlopeChange) noexcept
    {
        // The wave is one value for all lanes, so one branch serves the bank. settingsMatch
        // ensures every voice uses the same wave per oscillator.
        switch (wave)
        {
            case OscillatorState::Wave::sine:       return sine (t);
            case OscillatorState::Wave::triangle:   return triangle (t, increment, width, halfSlopeChange);
            case OscillatorState::Wave::saw:        return 2.0f * t - 1.0f - stepResidual (t, increment);
            case OscillatorState::Wave::inverseSaw: return 1.0f - 2.0f * t + stepResidual (t, increment);
            case OscillatorState::Wave::square:
            {
                // The square is high before the width point. It gets the step correction at 0
                // added and the correction at the width point subtracted.
                const Floats level = select (t < width, VoiceLanes::broadcast (1.0f), VoiceLanes::broadcast (-1.0f));
                return level + stepResidual (t, increment) - stepResidual (positionAfterWidth (t, width), increment);
            }
            default:                                return Floats {};
        }
    }

    // Copies the last real voice's lane into the lanes no voice occupies, so that they hold
    // valid values and never sway a decision taken over all lanes.
    void fillSpareLanes (Floats& values, int numVoices) noexcept
    {
        // numVoices is at least 1 here, because collect refuses an empty list. For example, with 3
        // voices, lanes 3 to 7 copy lane 2.
        for (int lane = numVoices; lane < VoiceLanes::count; ++lane)
            values.set (lane, values[numVoices - 1]);
    }
}

VoiceBank::VoiceBank() = default;

// Returns false, having rendered nothing and changed no voice, when the voices cannot run as lanes
// of one bank.
bool VoiceBank::render (const juce::OwnedArray<juce::SynthesiserVoice>& voices, juce::AudioBuffer<float>& output,
                        int startSample, int numSamples)
{
    // collect must run first, because it fills lanes, which settingsMatch reads.
    if (! collect (voices) || ! settingsMatch())
        return false;

    // The voices' state is copied into the lanes here and written back by scatter below. Between
    // the two, the lane copies are the live state.
    gather();

    const int numChannels = output.getNumChannels();
    float* left = numChannels > 0 ? output.getWritePointer (0, startSample) : nullptr;
    float* right = numChannels > 1 ? output.getWritePointer (1, startSample) : nullptr;

    // The per-sample arrays hold chunkLength entries each, so the range is rendered in chunks of
    // at most that length.
    for (int done = 0; done < numSamples; done += chunkLength)
        renderChunk (left != nullptr ? left + done : nullptr, right != nullptr ? right + done : nullptr,
                     std::min (chunkLength, numSamples - done));

    // Fast-forwards the skipped modulation-noise draws, so the seeds written back are those
    // per-sample drawing would have left.
    for (auto& engine : engines)
        settleFmNoise (engine);

    // The state goes back to the voices before finishRange, which may clear a finished voice.
    scatter();

    for (int v = 0; v < numVoices; ++v)
        lanes[(size_t) v]->finishRange();

    return true;
}

bool VoiceBank::collect (const juce::OwnedArray<juce::SynthesiserVoice>& voices)
{
    // The synthesiser's voices rarely change: look up their type only when they did.
    const bool sameVoices = voices.size() == numVoices
                            && std::equal (voices.begin(), voices.end(), collectedFrom.begin());
    if (! sameVoices)
    {
        // Reset first, so that a failure below leaves no half-filled list; the next call then
        // collects again.
        numVoices = 0;
        // Each voice needs its own lane, so more than maxVoices voices cannot be rendered as one
        // bank.
        if (voices.size() == 0 || voices.size() > maxVoices)
            return false;

        for (int v = 0; v < voices.size(); ++v)
        {
            auto* voice = dynamic_cast<SynthVoice*> (voices.getUnchecked (v));
            if (voice == nullptr)
                return false;
            lanes[(size_t) v] = voice;
            collectedFrom[(size_t) v] = voices.getUnchecked (v);
        }
        numVoices = voices.size();
    }

    // Checked on every call, since a voice in an unchanged list may still be unprepared.
    for (int v = 0; v < numVoices; ++v)
        if (! lanes[(size_t) v]->prepared)
            return false;

    return true;
}

bool VoiceBank::settingsMatch() const
{
    // Anything that picks a branch for all lanes at once must agree with voice 0. These are the
    // engine on flags, the noise colour, the oscillator waves and the filters' on flags and types.
    // Values that only enter arithmetic may differ per lane.
    const auto& first = *lanes[0];

    for (int v = 1; v < numVoices; ++v)
    {
        const auto& voice = *lanes[(size_t) v];

        for (size_t e = 0; e < 2; ++e)
        {
            const auto& a = first.engines[e];
            const auto& b = voice.engines[e];
            if (a.settings.on != b.settings.on || a.noise.colour != b.noise.colour)
                return false;
            for (size_t k = 0; k < numOscillators; ++k)
                if (a.settings.osc[k].wave != b.settings.osc[k].wave)
                    return false;
        }

        for (size_t f = 0; f < 2; ++f)
            if (first.filters.settings.on[f] != voice.filters.settings.on[f]
                || first.filters.filters[f].getType() != voice.filters.filters[f].getType())
                return false;
    }

    return true;
}

void VoiceBank::gather()
{
    const auto& first = *lanes[0];
    // numSounding is rebuilt from the velocities below on every render.
    numSounding = 0;

    for (int lane = 0; lane < VoiceLanes::count; ++lane)
    {
        // Spare lanes read the last real voice, so their arithmetic runs on valid values, but
        // their velocity is forced to 0.
        const auto& voice = *lanes[(size_t) std::min (lane, numVoices - 1)];
        const bool real = lane < numVoices;

        for (size_t e = 0; e < 2; ++e)
        {
            const auto& source = voice.engines[e];
            auto& engine = engines[e];

            for (size_t k = 0; k < numOscillators; ++k)
            {
                const auto& osc = source.osc[k];
                const float width = source.settings.osc[k].width;
                engine.phase[k].set (lane, osc.phase);
                engine.increment[k].set (lane, osc.increment);
                engine.rate[k].set (lane, osc.rate);
                engine.nyquist[k].set (lane, osc.nyquist);
                engine.pitchRatio[k].set (lane, source.pitchRatio[k]);
                engine.width[k].set (lane, width);
                // The triangle's corner scaling, as OscillatorState derives it from the width.
                engine.halfSlopeChange[k].set (lane, 0.5f * (2.0f / width + 2.0f / (1.0f - width)));
            }

            engine.baseFrequency.set (lane, source.baseFrequency);
            // The raw seeds move to the lanes; drawWhite steps them exactly as the voices'
            // generators would.
            engine.fmNoiseSeed[(size_t) lane] = source.fmNoise.getSeed();
            engine.noiseSeed[(size_t) lane] = source.noise.random.getSeed();
            engine.lowpass.set (lane, source.noise.lowpassState);
            engine.previousWhite.set (lane, source.noise.previousWhite);
            engine.noiseGain.set (lane, source.noise.gain);
            previousEngineOut[e].set (lane, voice.previousEngineOut[e]);
        }

        for (size_t f = 0; f < 2; ++f)
        {
            const auto& filter = voice.filters.filters[f];
            filters.g[f].set (lane, filter.getG());
            filters.h[f].set (lane, filter.getH());
            filters.R2[f].set (lane, filter.getR2());
            filters.state1[f].set (lane, filter.getState1());
            filters.state2[f].set (lane, filter.getState2());
            filters.inputShare[f].set (lane, voice.filters.filterInputShare[f]);
            filters.directShare[f].set (lane, voice.filters.settings.engineFilterMix[f]);
            filters.volume[f].set (lane, voice.filters.settings.volume[f]);
        }
        filters.routingMix.set (lane, voice.filters.settings.routingMix);
        filters.parallelGain.set (lane, voice.filters.parallelGain);

        velocity.set (lane, real ? voice.velocity : 0.0f);
        // Lanes are visited in ascending order, so soundingLanes lists the non-silent voices in
        // voice order, the order addVoicesInOrder adds them.
        if (velocity[lane] != 0.0f)
            soundingLanes[(size_t) numSounding++] = lane;
    }

    // The branch-choosing settings come from voice 0 alone, which settingsMatch has shown to hold
    // for every voice.
    for (size_t e = 0; e < 2; ++e)
    {
        const auto& source = first.engines[e];
        engines[e].on = source.settings.on;
        engines[e].noiseColour = source.noise.colour;
        for (size_t k = 0; k < numOscillators; ++k)
            engines[e].wave[k] = source.settings.osc[k].wave;
    }

    for (size_t f = 0; f < 2; ++f)
    {
        filters.on[f] = first.filters.settings.on[f];
        filters.type[f] = first.filters.filters[f].getType();
    }
}

void VoiceBank::scatter()
{
    // Only real lanes are written back. Rate, Nyquist, width, pitch ratio and noise gain are only
    // read during rendering, so they are not copied.
    for (int lane = 0; lane < numVoices; ++lane)
    {
        auto& voice = *lanes[(size_t) lane];

        for (size_t e = 0; e < 2; ++e)
        {
            auto& target = voice.engines[e];
            const auto& engine = engines[e];

            for (size_t k = 0; k < numOscillators; ++k)
            {
                target.osc[k].phase = engine.phase[k][lane];
                target.osc[k].increment = engine.increment[k][lane];
            }

            target.baseFrequency = engine.baseFrequency[lane];
            target.fmNoise.setSeed (engine.fmNoiseSeed[(size_t) lane]);
            target.noise.random.setSeed (engine.noiseSeed[(size_t) lane]);
            target.noise.lowpassState = engine.lowpass[lane];
            target.noise.previousWhite = engine.previousWhite[lane];
            voice.previousEngineOut[e] = previousEngineOut[e][lane];
        }

        for (size_t f = 0; f < 2; ++f)
            voice.filters.filters[f].setState (filters.state1[f][lane], filters.state2[f][lane]);
    }
}

void VoiceBank::renderChunk (float* left, float* right, int numSamples)
{
    // This must come first, because it fills the glide, envelope, smoother and pan arrays and sets
    // gliding and valuesMove, which everything below reads.
    runVoiceUnits (numSamples);

    // Without a glide the frequency is the same for the whole chunk, and so are the increments.
    if (! gliding)
        for (int e = 0; e < 2; ++e)
            updateIncrements (e, glideFrequency[0]);

    const bool sounding = numSounding > 0;
    // When nothing sounds and no filter needs input, only the phases and noise move. Otherwise a
    // single sample of values serves the whole chunk unless some smoother or pan is moving.
    if (! sounding && ! filtersNeedWaveforms())
        advanceStateOnly (numSamples);
    else if (valuesMove)
        renderSamples<true> (left, right, numSamples, sounding);
    else
        renderSamples<false> (left, right, numSamples, sounding);
}

void VoiceBank::runVoiceUnits (int numSamples)
{
    // The glide, the envelope, the level and mix smoothers and the pans depend on nothing but
    // themselves, so each voice runs them for the whole chunk at once, in its own order.
    gliding = false;
    valuesMove = false;
    for (int v = 0; v < numVoices; ++v)
    {
        auto& voice = *lanes[(size_t) v];
        gliding = gliding || voice.glideFrequency.isSmoothing();

        // New settings flag the smoothers for a look every block. Where none of them ramps, the
        // first sample's advance takes the targets and every later one does nothing: take that
        // step now, and the values hold for the whole chunk.
        for (auto& engine : voice.engines)
            if (engine.anySmoothing && ! engine.isAnySmootherRamping())
                engine.advanceSmoothers();
        if (voice.filters.panRamping && ! voice.filters.isAnyPanRamping())
            voice.filters.advancePans();

        valuesMove = valuesMove || voice.engines[0].anySmoothing || voice.engines[1].anySmoothing
                     || voice.filters.panRamping;
    }

    for (int v = 0; v < numVoices; ++v)
        runUnitsOfVoice (v, numSamples);

    if (numVoices < VoiceLanes::count)
        fillSpareUnitLanes (numSamples);
}

void VoiceBank::runUnitsOfVoice (int lane, int numSamples)
{
    auto& voice = *lanes[(size_t) lane];
    // Per-sample value arrays are filled only when something moves. Otherwise entry 0 holds the
    // chunk's values.
    const int valueSamples = valuesMove ? numSamples : 1;

    // Without a glide, one getNextValue suffices, because the value does not change over the
    // chunk.
    for (int i = 0; i < (gliding ? numSamples : 1); ++i)
        glideFrequency[(size_t) i].set (lane, voice.glideFrequency.getNextValue());

    // A free voice's envelope only runs on: its values scale nothing.
    float levels[chunkLength];
    // Every voice's envelope runs so that it keeps its own timing. Entries for free voices are not
    // written, and those lanes are never added to the output.
    voice.envelope.render (levels, numSamples);
    if (voice.velocity != 0.0f)
        for (int i = 0; i < numSamples; ++i)
            envelope[(size_t) i].set (lane, levels[i]);

    for (size_t e = 0; e < 2; ++e)
    {
        auto& engine = voice.engines[e];
        for (int i = 0; i < valueSamples; ++i)
        {
            // Per sample, as SynthVoice advances them before each engine sample. When nothing
            // moves, the single advance already happened in runVoiceUnits.
            if (valuesMove)
                engine.advanceSmoothers();

            auto& values = engineValues[e][(size_t) i];
            values.gain.set (lane, engine.gain);
            values.sourceMix.set (lane, engine.sourceMix);
            values.engineMix.set (lane, engine.engineMix);
            for (size_t k = 0; k < numOscillators; ++k)
            {
                values.level[k].set (lane, engine.level[k]);
                values.fmAmount[k].set (lane, engine.fmAmount[k]);
            }
        }
    }

    for (int i = 0; i < valueSamples; ++i)
    {
        if (valuesMove)
            voice.filters.advancePans();
        rightShare[0][(size_t) i].set (lane, voice.filters.rightShare[0]);
        rightShare[1][(size_t) i].set (lane, voice.filters.rightShare[1]);
    }
}

void VoiceBank::fillSpareUnitLanes (int numSamples)
{
    // Spare lanes need valid frequencies too, since their increments are computed from them.
    for (int i = 0; i < (gliding ? numSamples : 1); ++i)
        fillSpareLanes (glideFrequency[(size_t) i], numVoices);

    for (int i = 0; i < (valuesMove ? numSamples : 1); ++i)
    {
        for (auto& engineChunk : engineValues)
        {
            auto& values = engineChunk[(size_t) i];
            for (auto* lanesOfValue : { &values.gain, &values.sourceMix, &values.engineMix })
                fillSpareLanes (*lanesOfValue, numVoices);
            for (size_t k = 0; k < numOscillators; ++k)
            {
                fillSpareLanes (values.level[k], numVoices);
                fillSpareLanes (values.fmAmount[k], numVoices);
            }
        }
        fillSpareLanes (rightShare[0][(size_t) i], numVoices);
        fillSpareLanes (rightShare[1][(size_t) i], numVoices);
    }
}

// Repeats OscillatorState::setFrequency lane by lane. For example, 440 Hz with a pitch ratio of 2
// at 44100 Hz gives 880 / 44100 ≈ 0.01995. The baseFrequency is kept so scatter can write it back.
forcedinline void VoiceBank::updateIncrements (int e, Floats frequency) noexcept
{
    auto& engine = engines[(size_t) e];
    engine.baseFrequency = frequency;

    for (size_t k = 0; k < numOscillators; ++k)
    {
        const Floats oscillatorFrequency = frequency * engine.pitchRatio[k];
        // std::min (f, nyquist) returns nyquist only when nyquist < f, and this select takes
        // exactly that choice, even for NaN.
        const Floats limited = select (engine.nyquist[k] < oscillatorFrequency, engine.nyquist[k], oscillatorFrequency);
        engine.increment[k] = limited / engine.rate[k];
    }
}

template <bool perSampleValues>
void VoiceBank::renderSamples (float* left, float* right, int numSamples, bool sounding)
{
    // Decided once per chunk: either the modulation noise is drawn every sample, or its draws are
    // only counted.
    std::array<bool, 2> drawFmNoise {};
    for (size_t e = 0; e < 2; ++e)
    {
        auto& engine = engines[e];
        drawFmNoise[e] = fmNoiseReachesSamples ((int) e);
        if (! engine.on)
            continue;
        // Drawing resumes from where the skipped draws would have left the seeds.
        if (drawFmNoise[e])
            settleFmNoise (engine);
        else
            engine.undrawnFmNoise += (juce::uint64) numSamples;
    }

    std::array<Hearing, 2> hearing;
    // With values constant over the chunk, one look at them decides which oscillators must be
    // computed.
    if (! perSampleValues)
        for (size_t e = 0; e < 2; ++e)
            hearing[e] = hearingOf (engineValues[e][0]);

    const auto type1 = filters.type[0];
    const auto type2 = filters.type[1];

    for (int i = 0; i < numSamples; ++i)
    {
        const size_t valueIndex = perSampleValues ? (size_t) i : 0;

        if (gliding)
            for (int e = 0; e < 2; ++e)
                updateIncrements (e, glideFrequency[(size_t) i]);

        if (perSampleValues)
            for (size_t e = 0; e < 2; ++e)
                hearing[e] = hearingOf (engineValues[e][valueIndex]);

        // Engine 2 is modulated by engine 1's previous output, not the one just computed, as in
        // SynthVoice.
        const Floats engine1 = engineSample (0, previousEngineOut[1], engineValues[0][valueIndex], hearing[0], drawFmNoise[0]);
        const Floats engine2 = engineSample (1, previousEngineOut[0], engineValues[1][valueIndex], hearing[1], drawFmNoise[1]);
        previousEngineOut = { engine1, engine2 };

        // Filter 1's input mixes both engines by their shares. Filter 2's input is filter 1's
        // output scaled by its volume and the routing mix, plus the direct part of the engines.
        const Floats x1 = filters.inputShare[0] * engine1 + filters.inputShare[1] * engine2;
        const Floats direct = filters.directShare[0] * engine1 + filters.directShare[1] * engine2;
        const Floats y1 = filters.on[0] ? StateVariableFilter::step (x1, filters.state1[0], filters.state2[0], filters.g[0],
                                                                     filters.h[0], filters.R2[0], type1)
                                        : x1;
        const Floats x2 = y1 * filters.volume[0] * filters.routingMix + direct;
        const Floats y2 = filters.on[1] ? StateVariableFilter::step (x2, filters.state1[1], filters.state2[1], filters.g[1],
                                                                     filters.h[1], filters.R2[1], type2)
                                        : x2;
        // Free voices still step both filters, so their state stays what the voice itself would
        // have.
        if (! sounding)
            continue;

        const Floats p1 = rightShare[0][valueIndex];
        const Floats p2 = rightShare[1][valueIndex];
        const Floats parallel = filters.parallelGain * y1;
        const Floats filter2Out = filters.volume[1] * y2;
        // Each pan value is the share sent right. For example, p1 = 0.25 sends 0.75 of the
        // parallel signal left and 0.25 right.
        const Floats leftOut = (1.0f - p1) * parallel + (1.0f - p2) * filter2Out;
        const Floats rightOut = p1 * parallel + p2 * filter2Out;

        // Velocity is 0 in free and spare lanes, so their products are 0, though they are never
        // added anyway.
        voiceOutput[0][(size_t) i] = leftOut * envelope[(size_t) i] * velocity;
        voiceOutput[1][(size_t) i] = rightOut * envelope[(size_t) i] * velocity;
    }

    if (sounding)
    {
        addVoicesInOrder (left, voiceOutput[0].data(), numSamples);
        addVoicesInOrder (right, voiceOutput[1].data(), numSamples);
    }
}

void VoiceBank::addVoicesInOrder (float* output, const Floats* voiceSamples, int numSamples) const noexcept
{
    // Each sample receives the voices one after the other, in voice order, as when every voice
    // adds its own range; a free voice would only add a zero and is left out. Four samples at a
    // time: turning four samples of four lanes around gives each voice's four samples in one
    // vector.
    if (output == nullptr)
        return;

    // Adding in ascending lane order for every sample gives the same float sums, bit for bit, as
    // each voice adding its own range.
    int i = 0;
   #if defined (__SSE2__)
    for (; i + 4 <= numSamples; i += 4)
    {
        __m128 voice[maxVoices];
        for (int half = 0; half < 2; ++half)
        {
            // Half 0 takes lanes 0 to 3 and half 1 takes lanes 4 to 7. After the transpose,
            // voice[v] holds lane v's samples i to i + 3.
            __m128 a = (__m128) (half == 0 ? voiceSamples[i].lo : voiceSamples[i].hi);
            __m128 b = (__m128) (half == 0 ? voiceSamples[i + 1].lo : voiceSamples[i + 1].hi);
            __m128 c = (__m128) (half == 0 ? voiceSamples[i + 2].lo : voiceSamples[i + 2].hi);
            __m128 d = (__m128) (half == 0 ? voiceSamples[i + 3].lo : voiceSamples[i + 3].hi);
            _MM_TRANSPOSE4_PS (a, b, c, d);
            voice[4 * half] = a;
            voice[4 * half + 1] = b;
            voice[4 * half + 2] = c;
            voice[4 * half + 3] = d;
        }

        __m128 sum = _mm_loadu_ps (output + i);
        // The output is loaded first and the voices are added to it one by one, the same order as
        // the scalar loop below.
        for (int n = 0; n < numSounding; ++n)
            sum = _mm_add_ps (sum, voice[soundingLanes[(size_t) n]]);
        _mm_storeu_ps (output + i, sum);
    }
   #endif

    // This handles the last fewer-than-four samples, or every sample where SSE2 is absent.
    for (; i < numSamples; ++i)
        for (int n = 0; n < numSounding; ++n)
            output[i] += voiceSamples[i][soundingLanes[(size_t) n]];
}

void VoiceBank::advanceStateOnly (int numSamples)
{
    // No voice sounds and no filter hears the engines: only the phases and the noise
    // generators (with the engine noise's low-pass state) have to move on.
    for (auto& engine : engines)
        if (engine.on)
            engine.undrawnFmNoise += (juce::uint64) numSamples;

    for (int i = 0; i < numSamples; ++i)
    {
        if (gliding)
            for (int e = 0; e < 2; ++e)
                updateIncrements (e, glideFrequency[(size_t) i]);

        for (auto& engine : engines)
        {
            if (! engine.on)
                continue;

            advancePhases (engine);
            // The audible noise is drawn every sample, because its low-pass and previous-sample
            // state carry into later samples.
            const Floats white = drawWhite (engine.noiseSeed);
            engine.lowpass = 0.01f * white + 0.99f * engine.lowpass;
            engine.previousWhite = white;
        }
    }
}

VoiceBank::Hearing VoiceBank::hearingOf (const EngineValues& values) noexcept
{
    const auto lanesOf = [] (Mask mask)
    {
        // 0xff means all eight lanes are set.
        const int bits = VoiceLanes::laneBits (mask);
        return bits == 0 ? Hearing::none : (bits == 0xff ? Hearing::every : Hearing::some);
    };

    // Oscillators at a level of exactly 0 only advance (their lanes give 0), as in the voice;
    // oscillator 3 is computed wherever it modulates.
    Hearing hearing;
    hearing.modulatorHeard = (values.fmAmount[0] != 0.0f) | (values.fmAmount[1] != 0.0f);
    // Oscillator 3, index 2, is computed wherever either FM amount is nonzero, since its output
    // feeds the modulator even at level 0.
    hearing.oscillator = { values.level[0] != 0.0f, values.level[1] != 0.0f, (values.level[2] != 0.0f) | hearing.modulatorHeard };
    hearing.modulator = lanesOf (hearing.modulatorHeard);
    for (size_t k = 0; k < numOscillators; ++k)
        hearing.oscillatorLanes[k] = lanesOf (hearing.oscillator[k]);
    return hearing;
}

forcedinline VoiceBank::Floats VoiceBank::engineSample (int e, Floats otherEngineOutput, const EngineValues& values,
                                                        const Hearing& hearing, bool drawFmNoise) noexcept
{
    auto& engine = engines[(size_t) e];
    if (! engine.on)
        return Floats {};

    // Oscillator 3 runs first, with no phase offset, because it feeds the modulator of oscillators
    // 1 and 2.
    const Floats o3 = heardOscillator (engine, 2, Floats {}, hearing);

    // Undrawn modulating noise reaches no sample (see fmNoiseReachesSamples); 0 stands in.
    const Floats fmNoise = drawFmNoise ? drawWhite (engine.fmNoiseSeed) : Floats {};

    Floats offset1 {}, offset2 {};
    // When no lane hears the modulator, it is not computed, and both offsets stay 0.
    if (hearing.modulator != Hearing::none)
    {
        // The source mix crossfades noise against oscillator 3, and the engine mix crossfades that
        // against the other engine. For example, with sourceMix 1 and engineMix 0, the modulator
        // is o3 alone.
        const Floats modulator = (fmNoise * (1.0f - values.sourceMix) + o3 * values.sourceMix) * (1.0f - values.engineMix)
                                 + otherEngineOutput * values.engineMix;
        offset1 = modulator * values.fmAmount[0] * 8.0f;
        offset2 = modulator * values.fmAmount[1] * 8.0f;
    }

    const Floats o1 = heardOscillator (engine, 0, offset1, hearing);
    const Floats o2 = heardOscillator (engine, 1, offset2, hearing);

    // Noise first, then the oscillator mix averaged over three and scaled by the gain, in the
    // voice's order.
    return noiseSample (engine) + (o1 * values.level[0] + o2 * values.level[1] + o3 * values.level[2]) / 3.0f * values.gain;
}

forcedinline VoiceBank::Floats VoiceBank::heardOscillator (EngineLanes& engine, int index, Floats phaseOffset,
                                                           const Hearing& hearing) noexcept
{
    const auto k = (size_t) index;
    switch (hearing.oscillatorLanes[k])
    {
        // An unheard oscillator only moves its phase, which ends where computing the sample would
        // have left it.
        case Hearing::none:
            engine.phase[k] = advancedPhase (engine.phase[k], engine.increment[k]);
            return Floats {};
        case Hearing::some:
            // All lanes are computed and advanced, then the lanes that do not hear the oscillator
            // are zeroed.
            return select (hearing.oscillator[k], oscillatorSample (engine, index, phaseOffset), Floats {});
        case Hearing::every:
        default:
            return oscillatorSample (engine, index, phaseOffset);
    }
}

forcedinline VoiceBank::Floats VoiceBank::oscillatorSample (EngineLanes& engine, int index, Floats phaseOffset) noexcept
{
    const auto k = (size_t) index;
    Floats t = engine.phase[k];

    // Only lanes with a nonzero offset take the wrapped position. The others read the phase
    // directly, as in nextSample.
    const Mask offset = phaseOffset != 0.0f;
    if (any (offset))
    {
        const Floats position = engine.phase[k] + phaseOffset;
        t = select (offset, position - VoiceLanes::floor (position), t);
    }

    const Floats value = waveSample (engine.wave[k], t, engine.increment[k], engine.width[k], engine.halfSlopeChange[k]);
    engine.phase[k] = advancedPhase (engine.phase[k], engine.increment[k]);
    return value;
}

forcedinline VoiceBank::Floats VoiceBank::noiseSample (EngineLanes& engine) noexcept
{
    // Drawn and filtered even when every gain is 0, so the generator and filter state keep pace
    // with the voices.
    const Floats white = drawWhite (engine.noiseSeed);
    engine.lowpass = 0.01f * white + 0.99f * engine.lowpass;
    const Floats difference = (white - engine.previousWhite) * 0.5f;
    engine.previousWhite = white;

    const Mask silent = engine.noiseGain == 0.0f;
    if (all (silent))
        return Floats {};

    const float colour = engine.noiseColour;
    Floats coloured;
    // The colour is one value for the bank. 0.5 gives plain white noise. Below it, for example at
    // 0.25, the mix is 3.5 * 0.5 times the low-pass plus 0.5 times white.
    if (colour == 0.5f)
    {
        coloured = white;
    }
    else if (colour < 0.5f)
    {
        coloured = 3.5f * engine.lowpass * (1.0f - 2.0f * colour) + 2.0f * colour * white;
    }
    else
    {
        // Above 0.5, white noise fades towards the halved difference. For example, at 0.75 the
        // brightness is 0.5, giving equal parts of each.
        const float brightness = 2.0f * (colour - 0.5f);
        coloured = (1.0f - brightness) * white + brightness * difference;
    }

    return select (silent, Floats {}, coloured * engine.noiseGain);
}

forcedinline VoiceBank::Floats VoiceBank::drawWhite (std::array<juce::int64, maxVoices>& seeds) noexcept
{
    // The generators step one by one; their top 32 bits become floats four at a time.
    std::uint32_t bits[maxVoices];
    // All eight seeds step, spare lanes included. Each lane keeps the 32 bits starting at bit 16
    // of its seed.
    for (size_t lane = 0; lane < seeds.size(); ++lane)
    {
        seeds[lane] = NoiseGenerator::nextSeed (seeds[lane]);
        bits[lane] = static_cast<std::uint32_t> (seeds[lane] >> 16);
    }

    VoiceLanes::QuadBits lanes0to3, lanes4to7;
    std::memcpy (&lanes0to3, bits, sizeof (lanes0to3));
    std::memcpy (&lanes4to7, bits + 4, sizeof (lanes4to7));
    // The unit floats are mapped to [-1, 1] by 2u - 1.
    return 2.0f * VoiceLanes::unitFloats (lanes0to3, lanes4to7) - 1.0f;
}

forcedinline void VoiceBank::advancePhases (EngineLanes& engine) noexcept
{
    for (size_t k = 0; k < numOscillators; ++k)
        engine.phase[k] = advancedPhase (engine.phase[k], engine.increment[k]);
}

void VoiceBank::settleFmNoise (EngineLanes& engine) noexcept
{
    if (engine.undrawnFmNoise == 0)
        return;

    // A single jump over the counted number of steps replaces drawing them one at a time, and it
    // is applied to every lane's seed.
    const auto jump = NoiseGenerator::jumpOver (engine.undrawnFmNoise);
    for (auto& seed : engine.fmNoiseSeed)
        seed = jump.apply (seed);
    engine.undrawnFmNoise = 0;
}

bool VoiceBank::fmNoiseReachesSamples (int e) const noexcept
{
    // Moving values may open any of the factors during the chunk, so the noise is always drawn.
    if (valuesMove)
        return true;

    // The noise enters the modulator through (1 - source mix) and (1 - engine mix), and the
    // modulator the phases through the FM amounts: a factor of exactly 0 on the way leaves no
    // trace of the noise's value (at most the sign of a zero, which no phase offset feels).
    const auto& values = engineValues[(size_t) e][0];
    const Mask modulatorHeard = (values.fmAmount[0] != 0.0f) | (values.fmAmount[1] != 0.0f);
    // The noise reaches a sample only in a lane where some FM amount is nonzero and neither mix is
    // exactly 1. For example, sourceMix 1 removes the noise term in that lane.
    return any (modulatorHeard & (values.sourceMix != 1.0f) & (values.engineMix != 1.0f));
}

bool VoiceBank::engineSilent (int e) const noexcept
{
    const auto& engine = engines[(size_t) e];
    if (! engine.on)
        return true;
    // Moving values, or any lane with nonzero noise gain, may make sound, so the engine counts as
    // not silent.
    if (valuesMove || ! all (engine.noiseGain == 0.0f))
        return false;

    const auto& values = engineValues[(size_t) e][0];
    const Mask levelsZero = (values.level[0] == 0.0f) & (values.level[1] == 0.0f) & (values.level[2] == 0.0f);
    // Silent when every lane's gain is 0, or when every lane's three levels are all 0.
    return all (values.gain == 0.0f) || all (levelsZero);
}

bool VoiceBank::filtersNeedWaveforms() const noexcept
{
    // With both filters off, no filter state depends on the engines.
    if (! filters.on[0] && ! filters.on[1])
        return false;
    if (! engineSilent (0) || ! engineSilent (1))
        return true;

    // Silent engines feed exact zeros; a filter at rest with zero input stays at rest.
    for (size_t f = 0; f < 2; ++f)
        if (filters.on[f] && ! (all (filters.state1[f] == 0.0f) && all (filters.state2[f] == 0.0f)))
            return true;

    // Both filters are off or at rest and the engines are silent, so skipping the waveforms
    // changes no state a later sample could see.
    return false;
}
