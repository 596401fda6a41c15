#include "parameters/ParameterLayout.h"

#include "parameters/ParameterText.h"

namespace
{
    using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;
    using Range = juce::NormalisableRange<float>;
    using TextFunction = std::function<juce::String (float, int)>;

    // Parameters whose identifiers carry version hint 1; every other parameter has 0.
    constexpr int versionedHint = 1;
    constexpr int plainHint = 0;

    // The amplitude envelope's time ranges, shared with the modulation envelopes.
    const Range attackRange { 0.0f, 20.0f, 0.0001f, 0.25f };
    const Range decayReleaseRange { 0.001f, 20.0f, 0.0001f, 0.25f };

    // Typed text that the reader cannot take (garbage, "nan") gives the default value.
    void addFloat (Layout& layout, const juce::String& id, int versionHint, const juce::String& name,
                   Range range, float defaultValue, TextFunction text = {},
                   ParameterText::Reader read = ParameterText::readNumber)
    {
        auto attributes = juce::AudioParameterFloatAttributes().withValueFromStringFunction (
            [read, defaultValue] (const juce::String& typed) { return read (typed).value_or (defaultValue); });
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
                const auto index = choices.indexOf (typed.trim(), true);
                return index >= 0 ? index : defaultIndex;
            });
        layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, versionHint }, name,
                                                                  choices, defaultIndex, attributes));
    }

    void addBool (Layout& layout, const juce::String& id, int versionHint, const juce::String& name,
                  bool defaultValue)
    {
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, versionHint }, name,
                                                                defaultValue));
    }

    void addEngineHeader (Layout& layout, int engineNumber)
    {
        const auto e = juce::String (engineNumber);
        const auto prefix = "E" + e;

        addBool (layout, prefix + "_ON", plainHint, "Engine " + e + " Power", engineNumber == 1);
        addFloat (layout, prefix + "_VOL", plainHint, "Engine " + e + " Volume", Range (-70.0f, 12.0f), 0.0f, {},
                  ParameterText::readDecibels);
        addFloat (layout, prefix + "_COARSE", plainHint, "Coarse", Range (-60.0f, 60.0f, 1.0f, 1.0f), 0.0f,
                  ParameterText::semitonesGeneral, ParameterText::readSemitones);
        addFloat (layout, prefix + "_FINE", plainHint, "Fine", Range (-1.0f, 1.0f, 0.01f, 1.0f), 0.0f,
                  ParameterText::semitonesTwoDecimals, ParameterText::readSemitones);
        addFloat (layout, prefix + "_FM_SOURCE_MIX", plainHint, prefix + " FM Source",
                  Range (0.0f, 1.0f, 0.001f, 1.0f), 1.0f);
        addFloat (layout, prefix + "_FM_ENGINE_MIX", plainHint, prefix + " FM Cross Engine",
                  Range (0.0f, 1.0f, 0.001f, 1.0f), 0.0f);
    }

    void addOscillatorSection (Layout& layout, const juce::String& prefix, const juce::String& namePrefix,
                               float levelDefault)
    {
        addChoice (layout, prefix + "_WAVE", plainHint, namePrefix + " Wave",
                   ParameterCatalogue::oscillatorWaveChoices, 0);
        addFloat (layout, prefix + "_WIDTH", plainHint, namePrefix + " Width", Range (0.5f, 0.975f), 0.5f);
        addFloat (layout, prefix + "_LEVEL", plainHint, namePrefix + " Level", Range (-70.0f, 0.0f, 0.1f, 1.0f),
                  levelDefault, ParameterText::decibelsOneDecimal, ParameterText::readDecibels);
        addFloat (layout, prefix + "_COARSE", plainHint, namePrefix + " Coarse", Range (-24.0f, 24.0f, 1.0f, 1.0f),
                  0.0f, ParameterText::semitonesGeneral, ParameterText::readSemitones);
        addFloat (layout, prefix + "_FINE", plainHint, namePrefix + " Fine", Range (-1.0f, 1.0f, 0.01f, 1.0f), 0.0f,
                  ParameterText::semitonesTwoDecimals, ParameterText::readSemitones);
        addFloat (layout, prefix + "_FM_AMT", plainHint, namePrefix + " FM Amount", Range (0.0f, 1.0f, 0.001f, 0.5f),
                  0.0f);
    }

    void addEngine (Layout& layout, int engineNumber)
    {
        addEngineHeader (layout, engineNumber);

        for (int k = 0; k < 3; ++k)
        {
            const auto prefix = ParameterCatalogue::oscillatorPrefix (engineNumber - 1, k);
            const auto namePrefix = "E" + juce::String (engineNumber) + " Osc " + juce::String (k + 1);
            addOscillatorSection (layout, prefix, namePrefix, k == 0 ? 0.0f : -70.0f);
        }
    }

    void addFilterSettings (Layout& layout, const juce::String& prefix)
    {
        addChoice (layout, prefix + "_TYPE", plainHint, "Type", ParameterCatalogue::filterTypeChoices, 0);
        addFloat (layout, prefix + "_CUTOFF", plainHint, "Cutoff", Range (20.0f, 20000.0f, 1.0f, 0.3f), 20000.0f, {},
                  ParameterText::readHertz);
        addFloat (layout, prefix + "_RES", plainHint, "Resonance", Range (0.1f, 10.0f, 0.01f, 1.0f), 0.707f);
        addFloat (layout, prefix + "_DRIVE", plainHint, "Drive", Range (1.0f, 10.0f, 0.01f, 0.5f), 1.0f);
        addFloat (layout, prefix + "_VOL", plainHint, "Volume", Range (0.0f, 1.0f, 0.01f, 1.0f), 0.8f);
        addFloat (layout, prefix + "_PAN", plainHint, "Pan", Range (-1.0f, 1.0f, 0.01f, 1.0f), 0.0f);
    }

    void addVoiceWideParameters (Layout& layout)
    {
        const Range unitStep (0.0f, 1.0f, 0.01f, 1.0f);
        const Range noiseVolume (-70.0f, 0.0f, 0.1f, 1.0f);

        addFloat (layout, "E1_FILTER_MIX", plainHint, "Engine 1 F-Mix", unitStep, 0.0f);
        addFloat (layout, "E2_FILTER_MIX", plainHint, "Engine 2 F-Mix", unitStep, 0.0f);
        addFloat (layout, "E1_NOISE_COLOR", plainHint, "Noise Color", Range (0.0f, 1.0f), 0.5f);
        addFloat (layout, "E2_NOISE_COLOR", plainHint, "Noise Color", Range (0.0f, 1.0f), 0.5f);
        addFloat (layout, "E1_NOISE_VOL", plainHint, "Noise Vol", noiseVolume, -70.0f, ParameterText::decibelsOneDecimal,
                  ParameterText::readDecibels);
        addFloat (layout, "E2_NOISE_VOL", plainHint, "Noise Vol", noiseVolume, -70.0f, ParameterText::decibelsOneDecimal,
                  ParameterText::readDecibels);
        addFloat (layout, "ENV_A", versionedHint, "Attack", attackRange, 0.005f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
        addFloat (layout, "ENV_D", versionedHint, "Decay", decayReleaseRange, 0.1f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
        addFloat (layout, "ENV_R", versionedHint, "Release", decayReleaseRange, 0.2f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
        addFloat (layout, "ENV_S", plainHint, "Sustain", Range (0.0f, 1.0f), 1.0f);
        addBool (layout, "ENV_ADR", plainHint, "ADR Mode", false);
        addChoice (layout, "POLY_MODE", plainHint, "Voice Mode", ParameterCatalogue::voiceModeChoices, 5);
        addFloat (layout, "GLIDE_TIME", plainHint, "Glide Time", Range (0.0f, 1000.0f, 1.0f, 0.3f), 15.0f, {},
                  ParameterText::readMilliseconds);
        addChoice (layout, "GLIDE_MODE", plainHint, "Glide Mode", ParameterCatalogue::glideModeChoices, 1);
        addFilterSettings (layout, "F1");
        addFilterSettings (layout, "F2");
        addBool (layout, "F1_ON", plainHint, "Active", true);
        addBool (layout, "F2_ON", plainHint, "Active", false);
        addFloat (layout, "FILTER_ROUTING", plainHint, "Routing Mix", unitStep, 0.0f);
    }

    void addEffectSlotSection (Layout& layout, const juce::String& prefix)
    {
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
        const Range bipolarFeedback (-0.95f, 0.95f, 0.001f, 1.0f);

        addChoice (layout, prefix + "TYPE", versionedHint, prefix + "Type", ParameterCatalogue::effectTypeChoices, 0);
        add ("MIX", "Mix", unit, 0.5f);
        add ("DEL_TIME_L", "Delay Time L", delayTime, 0.7f, ParameterText::readSeconds);
        add ("DEL_TIME_R", "Delay Time R", delayTime, 0.7f, ParameterText::readSeconds);
        add ("DEL_OFFSET", "Delay Offset", delayTime, 0.0f);
        add ("DEL_FB", "Delay Feedback", Range (0.0f, 0.95f, 0.001f, 1.0f), 0.5f);
        add ("DEL_VOL", "Delay Volume", unit, 0.7f);
        add ("DEL_HP", "Delay HP", wideFrequency, 20.0f, ParameterText::readHertz);
        add ("DEL_LP", "Delay LP", wideFrequency, 20000.0f, ParameterText::readHertz);
        addSwitch ("DEL_PINGPONG", "Delay Ping Pong", false);
        addSwitch ("DEL_LINK", "Delay Link L/R", true);
        add ("REV_SIZE", "Reverb Size", unit, 0.5f);
        add ("REV_DAMP", "Reverb Damp", unit, 0.5f);
        add ("REV_WIDTH", "Reverb Width", unit, 1.0f);
        addSwitch ("REV_FREEZE", "Reverb Freeze", false);
        add ("DIST_DRIVE", "Dist Drive", Range (1.0f, 20.0f, 0.01f, 1.0f), 1.0f);
        add ("DIST_OUT", "Dist Output", unit, 0.8f);
        addChoice (layout, prefix + "DIST_TYPE", versionedHint, prefix + "Dist Type",
                   ParameterCatalogue::distortionTypeChoices, 0);
        add ("DIST_TONE", "Dist Tone", Range (200.0f, 20000.0f, 1.0f, 0.25f), 20000.0f, ParameterText::readHertz);
        add ("CHO_RATE", "Chorus Rate", modRate, 1.0f, ParameterText::readHertz);
        add ("CHO_DEPTH", "Chorus Depth", unit, 0.3f);
        add ("CHO_DELAY", "Chorus Delay", Range (1.0f, 50.0f, 0.1f, 1.0f), 7.0f, ParameterText::readMilliseconds);
        add ("CHO_FB", "Chorus Feedback", bipolarFeedback, 0.0f);
        add ("PHA_RATE", "Phaser Rate", modRate, 0.5f, ParameterText::readHertz);
        add ("PHA_DEPTH", "Phaser Depth", unit, 0.5f);
        add ("PHA_FREQ", "Phaser Freq", wideFrequency, 1000.0f, ParameterText::readHertz);
        add ("PHA_FB", "Phaser Feedback", bipolarFeedback, 0.0f);
        add ("BIT_DEPTH", "Bit Depth", Range (1.0f, 16.0f, 0.1f, 1.0f), 16.0f);
        add ("BIT_DOWN", "Downsample", Range (1.0f, 50.0f, 0.1f, 1.0f), 1.0f);
        add ("BIT_OUT", "Output", Range (0.0f, 2.0f, 0.001f, 1.0f), 1.0f);
    }

    void addEffectBusParameters (Layout& layout)
    {
        addFloat (layout, "AUX_SEND", versionedHint, "Aux Send", Range (0.0f, 1.0f, 0.001f, 1.0f), 0.0f);
        addFloat (layout, "AUX_RECEIVE", versionedHint, "Aux Receive", Range (0.0f, 2.0f, 0.001f, 1.0f), 1.0f);
        addFloat (layout, "AUX_RETURN", versionedHint, "Aux Return", Range (0.0f, 1.0f, 0.001f, 1.0f), 1.0f);
        addBool (layout, "FX_ON", plainHint, "FX Module On", true);
        addBool (layout, "FX_SERIES_ON", plainHint, "Series FX On", true);
        addBool (layout, "FX_AUX_ON", plainHint, "Aux FX On", true);
    }

    void addLfoSection (Layout& layout, const juce::String& prefix)
    {
        const Range unit (0.0f, 1.0f, 0.001f, 1.0f);

        addChoice (layout, prefix + "_SYNC", versionedHint, prefix + " Sync", ParameterCatalogue::lfoSyncChoices, 0);
        addFloat (layout, prefix + "_RATE_HZ", versionedHint, prefix + " Rate Hz", Range (0.01f, 20.0f, 0.001f, 0.5f), 1.0f,
                  {}, ParameterText::readHertz);
        addChoice (layout, prefix + "_DIVISION", versionedHint, prefix + " Division",
                   ParameterCatalogue::lfoDivisionChoices, 4);
        addChoice (layout, prefix + "_WAVE", versionedHint, prefix + " Wave", ParameterCatalogue::lfoWaveChoices, 0);
        addFloat (layout, prefix + "_SYMMETRY", versionedHint, prefix + " Symmetry",
                  Range (0.01f, 0.99f, 0.001f, 1.0f), 0.5f);
        addFloat (layout, prefix + "_SMOOTH", versionedHint, prefix + " Smooth", unit, 0.0f);
        addFloat (layout, prefix + "_PHASE", versionedHint, prefix + " Phase", unit, 0.0f);
        addBool (layout, prefix + "_UNIPOLAR", versionedHint, prefix + " Unipolar", false);
        addChoice (layout, prefix + "_RETRIG", versionedHint, prefix + " Retrigger",
                   ParameterCatalogue::lfoRetriggerChoices, 0);
    }

    void addModEnvSection (Layout& layout, const juce::String& prefix, Range attack, Range decayRelease)
    {
        addFloat (layout, prefix + "_A", versionedHint, prefix + " Attack", attack, 0.005f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
        addFloat (layout, prefix + "_D", versionedHint, prefix + " Decay", decayRelease, 0.2f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
        addFloat (layout, prefix + "_S", plainHint, prefix + " Sustain", Range (0.0f, 1.0f), 0.5f);
        addFloat (layout, prefix + "_R", versionedHint, prefix + " Release", decayRelease, 0.5f, ParameterText::time,
                  ParameterText::readEnvelopeSeconds);
    }
}

namespace ParameterCatalogue
{
    juce::String oscillatorPrefix (int engineIndex, int oscillatorIndex)
    {
        return "E" + juce::String (engineIndex + 1) + "_O" + juce::String (oscillatorIndex + 1);
    }
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;

    addEngine (layout, 1);
    addEngine (layout, 2);
    addVoiceWideParameters (layout);

    for (const auto& prefix : ParameterCatalogue::effectSlotPrefixes)
        addEffectSlotSection (layout, prefix);

    addEffectBusParameters (layout);

    for (const auto& prefix : ParameterCatalogue::lfoPrefixes)
        addLfoSection (layout, prefix);

    for (const auto& prefix : ParameterCatalogue::modEnvPrefixes)
        addModEnvSection (layout, prefix, attackRange, decayReleaseRange);

    return layout;
}
