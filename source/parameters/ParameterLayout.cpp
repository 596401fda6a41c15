/*
 * Builds the plugin's complete parameter layout. Small helpers create float, choice and bool
 * parameters, attaching JUCE attribute objects that turn typed text into values. Section builders
 * compose identifiers from ParameterIds prefixes and suffixes and call those helpers.
 * createParameterLayout runs the sections in a fixed sequence, and parameters are indexed in the
 * order they are added, so reordering calls changes their indices.
 */
#include "parameters/ParameterLayout.h"

#include "parameters/ParameterChoices.h"
#include "parameters/ParameterText.h"

namespace
{
    using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
    using Range = juce::NormalisableRange<float>;
    using TextFunction = std::function<juce::String (float, int)>;

    namespace Engine = ParameterIds::EngineSuffix;
    namespace Oscillator = ParameterIds::OscillatorSuffix;
    namespace Filter = ParameterIds::FilterSuffix;
    namespace Lfo = ParameterIds::LfoSuffix;
    namespace Envelope = ParameterIds::EnvelopeSuffix;
    namespace Effect = ParameterIds::EffectSuffix;

    // Parameters whose identifiers carry version hint 1; every other parameter has 0.
    constexpr int versionedHint = 1;
    // Taken by the engine, oscillator, filter, voice and glide parameters, both kinds of envelope
    // sustain, the ADR switch, the routing mix and the three FX on switches. Effect slots, aux
    // levels, LFOs and envelope times take versionedHint.
    constexpr int plainHint = 0;

    // The amplitude envelope's time ranges, shared with the modulation envelopes.
    const Range attackRange { 0.0f, 20.0f, 0.0001f, 0.25f };
    // Skew 0.25 gives short times most of the travel: normalised 0.5 maps to 20 × 0.5^4 = 1.25 s.
    // Decay and release start at 1 ms, so unlike attack they cannot reach zero; interval 0.0001
    // steps values by 0.1 ms.
    const Range decayReleaseRange { 0.001f, 20.0f, 0.0001f, 0.25f };

    // Typed text that the reader cannot take (garbage, "nan") gives the default value.
    void addFloat (Layout& layout, const juce::String& id, int versionHint, const juce::String& name,
                   Range range, float defaultValue, TextFunction text = {},
                   ParameterText::Reader read = ParameterText::readNumber)
    {
        // The reader yields an optional, and value_or falls back to defaultValue rather than the
        // current value. read and defaultValue are captured by value because the attributes
        // outlive this call.
        auto attributes = juce::AudioParameterFloatAttributes().withValueFromStringFunction (
            [read, defaultValue] (const juce::String& typed) { return read (typed).value_or (defaultValue); });
        // With no text function the parameter keeps JUCE's own value-to-text display; only the
        // text-to-value side is always replaced.
        if (text)
            attributes = attributes.withStringFromValueFunction (std::move (text));

        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, versionHint }, name,
                                                                 range, defaultValue, attributes));
    }

    void addChoice (Layout& layout, const juce::String& id, int versionHint, const juce::String& name,
                    const juce::StringArray& choices, int defaultIndex)
    {
        // A choice name typed in any case; anything else gives the default.
        const auto attributes = juce::AudioParameterChoiceAttributes().withValueFromStringFunction (
            [choices, defaultIndex] (const juce::String& typed)
            {
                // indexOf with ignoreCase true matches a whole choice name in any letter case once
                // surrounding spaces are trimmed. No match gives -1, which falls back to
                // defaultIndex.
                const auto index = choices.indexOf (typed.trim(), true);
                return index >= 0 ? index : defaultIndex;
            });
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, versionHint }, name,
                                                                  choices, defaultIndex, attributes));
    }

    void addBool (Layout& layout, const juce::String& id, int versionHint, const juce::String& name,
                  bool defaultValue)
    {
        // No attributes are passed, so bool parameters keep JUCE's own text conversion both ways.
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, versionHint }, name,
                                                                defaultValue));
    }

    // engineNumber counts from 1 while ParameterIds::engine counts from 0, so engine 1 gets prefix
    // "E1" and identifiers such as "E1_VOL". Only engine 1 starts powered on.
    void addEngineHeader (Layout& layout, int engineNumber)
    {
        const auto e = juce::String (engineNumber);
        const auto prefix = ParameterIds::engine (engineNumber - 1);

        addBool (layout, prefix + Engine::on, plainHint, "Engine " + e + " Power", engineNumber == 1);
        // The two-argument range is continuous and linear from -70 to +12 dB. Display stays JUCE's
        // default, while typed text goes through readDecibels.
        addFloat (layout, prefix + Engine::volume, plainHint, "Engine " + e + " Volume", Range (-70.0f, 12.0f), 0.0f,
                  {}, ParameterText::readDecibels);
        // Interval 1 keeps coarse tuning on whole semitones across ±60. The fine range below moves
        // in hundredths within ±1.
        addFloat (layout, prefix + Engine::coarse, plainHint, "Coarse", Range (-60.0f, 60.0f, 1.0f, 1.0f), 0.0f,
                  ParameterText::semitonesGeneral, ParameterText::readSemitones);
        addFloat (layout, prefix + Engine::fine, plainHint, "Fine", Range (-1.0f, 1.0f, 0.01f, 1.0f), 0.0f,
                  ParameterText::semitonesTwoDecimals, ParameterText::readSemitones);
        addFloat (layout, prefix + Engine::fmSourceMix, plainHint, prefix + " FM Source",
                  Range (0.0f, 1.0f, 0.001f, 1.0f), 1.0f);
        addFloat (layout, prefix + Engine::fmEngineMix, plainHint, prefix + " FM Cross Engine",
                  Range (0.0f, 1.0f, 0.001f, 1.0f), 0.0f);
    }

    // prefix forms identifiers such as "E1_O2_WAVE" and namePrefix the display names. levelDefault
    // is the only value that differs between oscillators.
    void addOscillatorSection (Layout& layout, const juce::String& prefix, const juce::String& namePrefix,
                               float levelDefault)
    {
        addChoice (layout, prefix + Oscillator::wave, plainHint, namePrefix + " Wave",
                   ParameterCatalogue::oscillatorWaveChoices, 0);
        addFloat (layout, prefix + Oscillator::width, plainHint, namePrefix + " Width", Range (0.5f, 0.975f), 0.5f);
        // The level floor is -70 dB, which addEngine passes as the default for oscillators 2 and
        // 3, while oscillator 1 starts at 0 dB.
        addFloat (layout, prefix + Oscillator::level, plainHint, namePrefix + " Level", Range (-70.0f, 0.0f, 0.1f, 1.0f),
                  levelDefault, ParameterText::decibelsOneDecimal, ParameterText::readDecibels);
        addFloat (layout, prefix + Oscillator::coarse, plainHint, namePrefix + " Coarse", Range (-24.0f, 24.0f, 1.0f, 1.0f),
                  0.0f, ParameterText::semitonesGeneral, ParameterText::readSemitones);
        addFloat (layout, prefix + Oscillator::fine, plainHint, namePrefix + " Fine", Range (-1.0f, 1.0f, 0.01f, 1.0f), 0.0f,
                  ParameterText::semitonesTwoDecimals, ParameterText::readSemitones);
        // Skew 0.5 maps normalised 0.5 to 0.5² = 0.25, giving small FM amounts more travel.
        addFloat (layout, prefix + Oscillator::fmAmount, plainHint, namePrefix + " FM Amount", Range (0.0f, 1.0f, 0.001f, 0.5f),
                  0.0f);
    }

    void addEngine (Layout& layout, int engineNumber)
    {
        addEngineHeader (layout, engineNumber);

        // k runs 0 to 2, giving identifiers E1_O1 to E1_O3 and names "E1 Osc 1" to "E1 Osc 3".
        for (int k = 0; k < ParameterIds::numOscillatorsPerEngine; ++k)
        {
            const auto prefix = ParameterIds::oscillator (engineNumber - 1, k);
            const auto namePrefix = ParameterIds::engine (engineNumber - 1) + " Osc " + juce::String (k + 1);
            addOscillatorSection (layout, prefix, namePrefix, k == 0 ? 0.0f : -70.0f);
        }
    }

    // The filter's on switch is not added here; addVoiceWideParameters adds both switches after
    // both filters' settings.
    void addFilterSettings (Layout& layout, const juce::String& prefix)
    {
        addChoice (layout, prefix + Filter::type, plainHint, "Type", ParameterCatalogue::filterTypeChoices, 0);
        // Skew 0.3 maps normalised 0.5 to 20 + 19980 × 0.5^(1/0.3), about 2000 Hz. The default
        // sits at the top of the range.
        addFloat (layout, prefix + Filter::cutoff, plainHint, "Cutoff", Range (20.0f, 20000.0f, 1.0f, 0.3f), 20000.0f,
                  {}, ParameterText::readHertz);
        addFloat (layout, prefix + Filter::resonance, plainHint, "Resonance", Range (0.1f, 10.0f, 0.01f, 1.0f), 0.707f);
        addFloat (layout, prefix + Filter::drive, plainHint, "Drive", Range (1.0f, 10.0f, 0.01f, 0.5f), 1.0f);
        addFloat (layout, prefix + Filter::volume, plainHint, "Volume", Range (0.0f, 1.0f, 0.01f, 1.0f), 0.8f);
        addFloat (layout, prefix + Filter::pan, plainHint, "Pan", Range (-1.0f, 1.0f, 0.01f, 1.0f), 0.0f);
    }

    // Per-engine mix and noise parameters are added here rather than in addEngine, so in the
    // layout they follow both engines' oscillator sections.
    void addVoiceWideParameters (Layout& layout)
    {
        const Range unitStep (0.0f, 1.0f, 0.01f, 1.0f);
        const Range noiseVolume (-70.0f, 0.0f, 0.1f, 1.0f);

        addFloat (layout, ParameterIds::engine (0) + Engine::filterMix, plainHint, "Engine 1 F-Mix", unitStep, 0.0f);
        addFloat (layout, ParameterIds::engine (1) + Engine::filterMix, plainHint, "Engine 2 F-Mix", unitStep, 0.0f);
        addFloat (layout, ParameterIds::engine (0) + Engine::noiseColour, plainHint, "Noise Color", Range (0.0f, 1.0f), 0.5f);
        addFloat (layout, ParameterIds::engine (1) + Engine::noiseColour, plainHint, "Noise Color", Range (0.0f, 1.0f), 0.5f);
        addFloat (layout, ParameterIds::engine (0) + Engine::noiseVolume, plainHint, "Noise Vol", noiseVolume, -70.0f, ParameterText::decibelsOneDecimal,
                  ParameterText::readDecibels);
        addFloat (layout, ParameterIds::engine (1) + Engine::noiseVolume, plainHint, "Noise Vol", noiseVolume, -70.0f, ParameterText::decibelsOneDecimal,
                  ParameterText::readDecibels);
        // The amplitude envelope is added as A, D, R, then S ("ENV_A" … "ENV_S"). The three times
        // take versionedHint and sustain takes plainHint.
        addFloat (layout, ParameterIds::ampEnvelope + Envelope::attack, versionedHint, "Attack", attackRange, 0.005f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
        addFloat (layout, ParameterIds::ampEnvelope + Envelope::decay, versionedHint, "Decay", decayReleaseRange, 0.1f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
        addFloat (layout, ParameterIds::ampEnvelope + Envelope::release, versionedHint, "Release", decayReleaseRange, 0.2f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
        addFloat (layout, ParameterIds::ampEnvelope + Envelope::sustain, plainHint, "Sustain", Range (0.0f, 1.0f), 1.0f);
        addBool (layout, ParameterIds::ampEnvelopeAdr, plainHint, "ADR Mode", false);
        // indexOf turns the enumerator into its stored index, so these defaults (poly16,
        // legatoOnly) rely on the enum order matching the catalogue choice lists.
        addChoice (layout, ParameterIds::voiceMode, plainHint, "Voice Mode", ParameterCatalogue::voiceModeChoices,
                   ParameterChoices::indexOf (ParameterChoices::VoiceMode::poly16));
        addFloat (layout, ParameterIds::glideTime, plainHint, "Glide Time", Range (0.0f, 1000.0f, 1.0f, 0.3f), 15.0f,
                  {}, ParameterText::readMilliseconds);
        addChoice (layout, ParameterIds::glideMode, plainHint, "Glide Mode", ParameterCatalogue::glideModeChoices,
                   ParameterChoices::indexOf (ParameterChoices::GlideMode::legatoOnly));
        addFilterSettings (layout, ParameterIds::filter (0));
        addFilterSettings (layout, ParameterIds::filter (1));
        // Filter 1 starts active and filter 2 inactive.
        addBool (layout, ParameterIds::filter (0) + Filter::on, plainHint, "Active", true);
        addBool (layout, ParameterIds::filter (1) + Filter::on, plainHint, "Active", false);
        addFloat (layout, ParameterIds::filterRouting, plainHint, "Routing Mix", unitStep, 0.0f);
    }

    // Each slot gets all 30 effect parameters whatever its type choice, 180 over the six slots.
    // Because prefix ends in "_", identifiers read "S1_MIX" and names "S1_Mix".
    void addEffectSlotSection (Layout& layout, const juce::String& prefix)
    {
        // Captures layout and prefix by reference, valid only within this call. These floats get
        // no text function and read typed text with readNumber unless a reader is given.
        const auto add = [&] (const char* suffix, const char* name, Range range, float defaultValue,
                              ParameterText::Reader read = ParameterText::readNumber)
        {
            addFloat (layout, prefix + suffix, versionedHint, prefix + name, range, defaultValue, {}, read);
        };
        const auto addSwitch = [&] (const char* suffix, const char* name, bool defaultValue)
        {
            addBool (layout, prefix + suffix, versionedHint, prefix + name, defaultValue);
        };
        const Range unit (0.0f, 1.0f, 0.001f, 1.0f);
        const Range delayTime (0.0f, 2.0f, 0.001f, 1.0f);
        const Range wideFrequency (20.0f, 20000.0f, 1.0f, 0.25f);
        const Range modRate (0.05f, 10.0f, 0.01f, 0.5f);
        // Chorus and phaser feedback may go negative to -0.95, whereas delay feedback uses its own
        // 0 to 0.95 range.
        const Range bipolarFeedback (-0.95f, 0.95f, 0.001f, 1.0f);

        addChoice (layout, prefix + Effect::type, versionedHint, prefix + "Type", ParameterCatalogue::effectTypeChoices, 0);
        add (Effect::mix, "Mix", unit, 0.5f);
        // Delay times run 0 to 2 in 0.001 steps, with typed text read by readSeconds.
        add (Effect::delayTimeLeft, "Delay Time L", delayTime, 0.7f, ParameterText::readSeconds);
        add (Effect::delayTimeRight, "Delay Time R", delayTime, 0.7f, ParameterText::readSeconds);
        add (Effect::delayOffset, "Delay Offset", delayTime, 0.0f);
        add (Effect::delayFeedback, "Delay Feedback", Range (0.0f, 0.95f, 0.001f, 1.0f), 0.5f);
        add (Effect::delayVolume, "Delay Volume", unit, 0.7f);
        add (Effect::delayHighPass, "Delay HP", wideFrequency, 20.0f, ParameterText::readHertz);
        add (Effect::delayLowPass, "Delay LP", wideFrequency, 20000.0f, ParameterText::readHertz);
        addSwitch (Effect::delayPingPong, "Delay Ping Pong", false);
        addSwitch (Effect::delayLink, "Delay Link L/R", true);
        add (Effect::reverbSize, "Reverb Size", unit, 0.5f);
        add (Effect::reverbDamping, "Reverb Damp", unit, 0.5f);
        add (Effect::reverbWidth, "Reverb Width", unit, 1.0f);
        addSwitch (Effect::reverbFreeze, "Reverb Freeze", false);
        add (Effect::distortionDrive, "Dist Drive", Range (1.0f, 20.0f, 0.01f, 1.0f), 1.0f);
        add (Effect::distortionOutput, "Dist Output", unit, 0.8f);
        addChoice (layout, prefix + Effect::distortionType, versionedHint, prefix + "Dist Type",
                   ParameterCatalogue::distortionTypeChoices, 0);
        add (Effect::distortionTone, "Dist Tone", Range (200.0f, 20000.0f, 1.0f, 0.25f), 20000.0f, ParameterText::readHertz);
        add (Effect::chorusRate, "Chorus Rate", modRate, 1.0f, ParameterText::readHertz);
        add (Effect::chorusDepth, "Chorus Depth", unit, 0.3f);
        add (Effect::chorusDelay, "Chorus Delay", Range (1.0f, 50.0f, 0.1f, 1.0f), 7.0f, ParameterText::readMilliseconds);
        add (Effect::chorusFeedback, "Chorus Feedback", bipolarFeedback, 0.0f);
        add (Effect::phaserRate, "Phaser Rate", modRate, 0.5f, ParameterText::readHertz);
        add (Effect::phaserDepth, "Phaser Depth", unit, 0.5f);
        add (Effect::phaserFrequency, "Phaser Freq", wideFrequency, 1000.0f, ParameterText::readHertz);
        add (Effect::phaserFeedback, "Phaser Feedback", bipolarFeedback, 0.0f);
        // Interval 0.1 lets bit depth and downsample take fractional values. Bit depth defaults to
        // 16, the top, and downsample to 1, the bottom.
        add (Effect::bitDepth, "Bit Depth", Range (1.0f, 16.0f, 0.1f, 1.0f), 16.0f);
        add (Effect::bitDownsample, "Downsample", Range (1.0f, 50.0f, 0.1f, 1.0f), 1.0f);
        add (Effect::bitOutput, "Output", Range (0.0f, 2.0f, 0.001f, 1.0f), 1.0f);
    }

    // The three aux levels take versionedHint and the three on switches plainHint; all three
    // switches start on.
    void addEffectBusParameters (Layout& layout)
    {
        addFloat (layout, ParameterIds::auxSend, versionedHint, "Aux Send", Range (0.0f, 1.0f, 0.001f, 1.0f), 0.0f);
        addFloat (layout, ParameterIds::auxReceive, versionedHint, "Aux Receive", Range (0.0f, 2.0f, 0.001f, 1.0f), 1.0f);
        addFloat (layout, ParameterIds::auxReturn, versionedHint, "Aux Return", Range (0.0f, 1.0f, 0.001f, 1.0f), 1.0f);
        addBool (layout, ParameterIds::fxOn, plainHint, "FX Module On", true);
        addBool (layout, ParameterIds::fxSeriesOn, plainHint, "Series FX On", true);
        addBool (layout, ParameterIds::fxAuxOn, plainHint, "Aux FX On", true);
    }

    // prefix is "LFO1" without "_", and each suffix begins with one, giving "LFO1_SYNC" and the
    // name "LFO1 Sync".
    void addLfoSection (Layout& layout, const juce::String& prefix)
    {
        const Range unit (0.0f, 1.0f, 0.001f, 1.0f);

        addChoice (layout, prefix + Lfo::sync, versionedHint, prefix + " Sync", ParameterCatalogue::lfoSyncChoices, 0);
        // Skew 0.5 maps normalised 0.5 to 0.01 + 19.99 × 0.25, about 5.01 Hz.
        addFloat (layout, prefix + Lfo::rateHz, versionedHint, prefix + " Rate Hz", Range (0.01f, 20.0f, 0.001f, 0.5f), 1.0f,
                  {}, ParameterText::readHertz);
        // The default is index 4 of lfoDivisionChoices, so that list needs at least five entries.
        addChoice (layout, prefix + Lfo::division, versionedHint, prefix + " Division",
                   ParameterCatalogue::lfoDivisionChoices, 4);
        addChoice (layout, prefix + Lfo::wave, versionedHint, prefix + " Wave", ParameterCatalogue::lfoWaveChoices, 0);
        addFloat (layout, prefix + Lfo::symmetry, versionedHint, prefix + " Symmetry",
                  Range (0.01f, 0.99f, 0.001f, 1.0f), 0.5f);
        addFloat (layout, prefix + Lfo::smooth, versionedHint, prefix + " Smooth", unit, 0.0f);
        addFloat (layout, prefix + Lfo::phase, versionedHint, prefix + " Phase", unit, 0.0f);
        addBool (layout, prefix + Lfo::unipolar, versionedHint, prefix + " Unipolar", false);
        addChoice (layout, prefix + Lfo::retrigger, versionedHint, prefix + " Retrigger",
                   ParameterCatalogue::lfoRetriggerChoices, 0);
    }

    // The ranges come from the caller, which passes the amplitude envelope's. Order here is A, D,
    // S, R, unlike the amplitude envelope's A, D, R, S.
    void addModEnvSection (Layout& layout, const juce::String& prefix, Range attack, Range decayRelease)
    {
        addFloat (layout, prefix + Envelope::attack, versionedHint, prefix + " Attack", attack, 0.005f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
        addFloat (layout, prefix + Envelope::decay, versionedHint, prefix + " Decay", decayRelease, 0.2f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
        addFloat (layout, prefix + Envelope::sustain, plainHint, prefix + " Sustain", Range (0.0f, 1.0f), 0.5f);
        addFloat (layout, prefix + Envelope::release, versionedHint, prefix + " Release", decayRelease, 0.5f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
    }
}

// Adds 24 parameters per engine, 29 voice-wide, 180 effect-slot, 6 bus, 9 per LFO and 4 per
// modulation envelope: 298 in all.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;

    addEngine (layout, 1);
    addEngine (layout, 2);
    addVoiceWideParameters (layout);

    // Slots 0 to 2 give prefixes "S1_" to "S3_", and slots 3 to 5 give "A1_" to "A3_".
    for (int slot = 0; slot < ParameterIds::numEffectSlots; ++slot)
        addEffectSlotSection (layout, ParameterIds::effectSlot (slot));

    addEffectBusParameters (layout);

    for (int lfo = 0; lfo < ParameterIds::numLfos; ++lfo)
        addLfoSection (layout, ParameterIds::lfo (lfo));

    for (int envelope = 0; envelope < ParameterIds::numModEnvelopes; ++envelope)
        addModEnvSection (layout, ParameterIds::modEnvelope (envelope), attackRange, decayReleaseRange);

    return layout;
}
