#pragma once

#include <juce_core/juce_core.h>

// Every parameter identifier, composed from a section prefix and a suffix. Identifiers are part of
// the saved-state and preset format: their text never changes. Indices are 0-based ("E1" is
// engine 0); the effect-slot prefixes carry their trailing "_".
namespace ParameterIds
{
    constexpr int numEngines = 2;
    constexpr int numOscillatorsPerEngine = 3;
    constexpr int numFilters = 2;
    constexpr int numLfos = 3;
    constexpr int numModEnvelopes = 2;
    constexpr int numSeriesSlots = 3;
    constexpr int numAuxSlots = 3;
    constexpr int numEffectSlots = numSeriesSlots + numAuxSlots;

    // Section prefixes.
    inline juce::String engine (int engineIndex) { return "E" + juce::String (engineIndex + 1); }
    inline juce::String oscillator (int engineIndex, int oscillatorIndex)
    {
        return engine (engineIndex) + "_O" + juce::String (oscillatorIndex + 1);
    }
    // The same after an engine prefix that is already composed ("E2" gives "E2_O1" ...). With an
    // empty prefix it is the part every prefix of that oscillator ends with.
    inline juce::String oscillator (const juce::String& enginePrefix, int oscillatorIndex)
    {
        return enginePrefix + "_O" + juce::String (oscillatorIndex + 1);
    }
    inline juce::String filter (int filterIndex) { return "F" + juce::String (filterIndex + 1); }
    inline juce::String lfo (int lfoIndex) { return "LFO" + juce::String (lfoIndex + 1); }
    // What every identifier of this LFO's parameters starts with: its prefix and the "_" that
    // begins each of its suffixes ("LFO1_", which "LFO10..." would not match).
    inline juce::String lfoParameterPrefix (int lfoIndex) { return lfo (lfoIndex) + "_"; }
    inline juce::String modEnvelope (int envelopeIndex) { return "MODENV" + juce::String (envelopeIndex + 1); }

    // "S1_" to "S3_" for slots 0 to 2 (series), "A1_" to "A3_" for slots 3 to 5 (aux).
    inline juce::String effectSlot (int slotIndex)
    {
        return (slotIndex < numSeriesSlots ? "S" : "A") + juce::String (slotIndex % numSeriesSlots + 1) + "_";
    }
    inline juce::String seriesSlot (int index) { return effectSlot (index); }
    inline juce::String auxSlot (int index) { return effectSlot (numSeriesSlots + index); }

    // Suffixes after engine (...) .
    namespace EngineSuffix
    {
        inline constexpr const char* on = "_ON";
        inline constexpr const char* volume = "_VOL";
        inline constexpr const char* coarse = "_COARSE";
        inline constexpr const char* fine = "_FINE";
        inline constexpr const char* fmSourceMix = "_FM_SOURCE_MIX";
        inline constexpr const char* fmEngineMix = "_FM_ENGINE_MIX";
        inline constexpr const char* filterMix = "_FILTER_MIX";
        inline constexpr const char* noiseColour = "_NOISE_COLOR";
        inline constexpr const char* noiseVolume = "_NOISE_VOL";
    }

    // Suffixes after oscillator (...) .
    namespace OscillatorSuffix
    {
        inline constexpr const char* wave = "_WAVE";
        inline constexpr const char* width = "_WIDTH";
        inline constexpr const char* level = "_LEVEL";
        inline constexpr const char* coarse = "_COARSE";
        inline constexpr const char* fine = "_FINE";
        inline constexpr const char* fmAmount = "_FM_AMT";
    }

    // Suffixes after filter (...) .
    namespace FilterSuffix
    {
        inline constexpr const char* type = "_TYPE";
        inline constexpr const char* cutoff = "_CUTOFF";
        inline constexpr const char* resonance = "_RES";
        inline constexpr const char* drive = "_DRIVE";
        inline constexpr const char* volume = "_VOL";
        inline constexpr const char* pan = "_PAN";
        inline constexpr const char* on = "_ON";
    }

    // Suffixes after lfo (...) .
    namespace LfoSuffix
    {
        inline constexpr const char* sync = "_SYNC";
        inline constexpr const char* rateHz = "_RATE_HZ";
        inline constexpr const char* division = "_DIVISION";
        inline constexpr const char* wave = "_WAVE";
        inline constexpr const char* symmetry = "_SYMMETRY";
        inline constexpr const char* smooth = "_SMOOTH";
        inline constexpr const char* phase = "_PHASE";
        inline constexpr const char* unipolar = "_UNIPOLAR";
        inline constexpr const char* retrigger = "_RETRIG";
    }

    // Suffixes after modEnvelope (...) .
    namespace EnvelopeSuffix
    {
        inline constexpr const char* attack = "_A";
        inline constexpr const char* decay = "_D";
        inline constexpr const char* sustain = "_S";
        inline constexpr const char* release = "_R";
    }

    // Suffixes after effectSlot (...) .
    namespace EffectSuffix
    {
        inline constexpr const char* type = "TYPE";
        inline constexpr const char* mix = "MIX";
        inline constexpr const char* delayTimeLeft = "DEL_TIME_L";
        inline constexpr const char* delayTimeRight = "DEL_TIME_R";
        inline constexpr const char* delayOffset = "DEL_OFFSET";
        inline constexpr const char* delayFeedback = "DEL_FB";
        inline constexpr const char* delayVolume = "DEL_VOL";
        inline constexpr const char* delayHighPass = "DEL_HP";
        inline constexpr const char* delayLowPass = "DEL_LP";
        inline constexpr const char* delayPingPong = "DEL_PINGPONG";
        inline constexpr const char* delayLink = "DEL_LINK";
        inline constexpr const char* reverbSize = "REV_SIZE";
        inline constexpr const char* reverbDamping = "REV_DAMP";
        inline constexpr const char* reverbWidth = "REV_WIDTH";
        inline constexpr const char* reverbFreeze = "REV_FREEZE";
        inline constexpr const char* distortionDrive = "DIST_DRIVE";
        inline constexpr const char* distortionOutput = "DIST_OUT";
        inline constexpr const char* distortionType = "DIST_TYPE";
        inline constexpr const char* distortionTone = "DIST_TONE";
        inline constexpr const char* chorusRate = "CHO_RATE";
        inline constexpr const char* chorusDepth = "CHO_DEPTH";
        inline constexpr const char* chorusDelay = "CHO_DELAY";
        inline constexpr const char* chorusFeedback = "CHO_FB";
        inline constexpr const char* phaserRate = "PHA_RATE";
        inline constexpr const char* phaserDepth = "PHA_DEPTH";
        inline constexpr const char* phaserFrequency = "PHA_FREQ";
        inline constexpr const char* phaserFeedback = "PHA_FB";
        inline constexpr const char* bitDepth = "BIT_DEPTH";
        inline constexpr const char* bitDownsample = "BIT_DOWN";
        inline constexpr const char* bitOutput = "BIT_OUT";
    }

    // The amplitude envelope: "ENV" plus an envelope suffix, and its ADR switch.
    inline const juce::String ampEnvelope { "ENV" };
    inline constexpr const char* ampEnvelopeAdr = "ENV_ADR";

    // Parameters that stand alone.
    inline constexpr const char* voiceMode = "POLY_MODE";
    inline constexpr const char* glideTime = "GLIDE_TIME";
    inline constexpr const char* glideMode = "GLIDE_MODE";
    inline constexpr const char* filterRouting = "FILTER_ROUTING";
    inline constexpr const char* auxSend = "AUX_SEND";
    inline constexpr const char* auxReceive = "AUX_RECEIVE";
    inline constexpr const char* auxReturn = "AUX_RETURN";
    inline constexpr const char* fxOn = "FX_ON";
    inline constexpr const char* fxSeriesOn = "FX_SERIES_ON";
    inline constexpr const char* fxAuxOn = "FX_AUX_ON";
}
