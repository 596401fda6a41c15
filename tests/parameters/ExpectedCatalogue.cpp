/*
 * Builds the parameter list the parameter tests expect: one row per parameter with id, display
 * name, version hint and kind, plus either a float range with default and text format, a choice
 * list with default index, or a toggle default. build appends rows group by group in a fixed
 * order: both engines, voice-wide controls, six effect slots, the effect bus, three LFOs and two
 * modulation envelopes. catalogue builds this list once and keeps it, and find looks rows up in it
 * by id.
 */
#include "ExpectedCatalogue.h"

namespace expected
{
namespace
{
    // Mirrors a float parameter's range: an interval of 0 means no step and a skew of 1 is linear.
    // real copies all four fields into the row unchanged.
    struct Range
    {
        float start, end, interval, skew;
    };

    // A range given by minimum and maximum only: no step, linear.
    Range continuous (float start, float end) { return { start, end, 0.0f, 1.0f }; }

    // Takes a step size and an optional skew, linear when omitted. Skews below 1 are used for
    // times, frequencies and rates.
    Range stepped (float start, float end, float interval, float skew = 1.0f) { return { start, end, interval, skew }; }

    // Fills only the float fields; choices, defaultIndex and defaultOn keep Parameter's own
    // defaults. The text format is the framework's unless a caller picks a unit.
    Parameter real (const juce::String& id, const juce::String& name, int version, Range range,
                    float defaultValue, TextFormat text = TextFormat::framework)
    {
        Parameter p;
        p.id = id;
        p.name = name;
        p.versionHint = version;
        p.kind = Kind::floating;
        p.start = range.start;
        p.end = range.end;
        p.interval = range.interval;
        p.skew = range.skew;
        p.defaultValue = defaultValue;
        p.text = text;
        return p;
    }

    // defaultIndex counts into choices from 0; nothing here checks that it lies within the list.
    Parameter choice (const juce::String& id, const juce::String& name, int version,
                      const juce::StringArray& choices, int defaultIndex)
    {
        Parameter p;
        p.id = id;
        p.name = name;
        p.versionHint = version;
        p.kind = Kind::choice;
        p.choices = choices;
        p.defaultIndex = defaultIndex;
        return p;
    }

    // A toggle carries only an on/off default, no range.
    Parameter toggle (const juce::String& id, const juce::String& name, int version, bool defaultOn)
    {
        Parameter p;
        p.id = id;
        p.name = name;
        p.versionHint = version;
        p.kind = Kind::toggle;
        p.defaultOn = defaultOn;
        return p;
    }

    using List = std::vector<Parameter>;

    // Shared by the amplitude envelope and both modulation envelopes: attack may be 0, while decay
    // and release start at 1 ms, all up to 20 s with skew 0.25.
    const Range attackTime = stepped (0.0f, 20.0f, 0.0001f, 0.25f);
    const Range decayTime = stepped (0.001f, 20.0f, 0.0001f, 0.25f);

    // Six rows with ids prefixed "E<n>": engine 2 gives "E2_ON", named "Engine 2 Power" and off by
    // default, since only engine 1 defaults to on.
    void addEngineHeader (List& out, int engine)
    {
        const auto e = juce::String (engine);
        const auto prefix = "E" + e;

        out.push_back (toggle (prefix + "_ON", "Engine " + e + " Power", 0, engine == 1));
        out.push_back (real (prefix + "_VOL", "Engine " + e + " Volume", 0, continuous (-70.0f, 12.0f), 0.0f));
        out.push_back (real (prefix + "_COARSE", "Coarse", 0, stepped (-60.0f, 60.0f, 1.0f), 0.0f, TextFormat::semitonesWhole));
        out.push_back (real (prefix + "_FINE", "Fine", 0, stepped (-1.0f, 1.0f, 0.01f), 0.0f, TextFormat::semitonesFine));
        out.push_back (real (prefix + "_FM_SOURCE_MIX", prefix + " FM Source", 0, stepped (0.0f, 1.0f, 0.001f), 1.0f));
        out.push_back (real (prefix + "_FM_ENGINE_MIX", prefix + " FM Cross Engine", 0, stepped (0.0f, 1.0f, 0.001f), 0.0f));
    }

    // Six rows per oscillator; the caller passes the id prefix and the display-name prefix
    // separately because they are spelled differently.
    void addOscillator (List& out, const juce::String& prefix, const juce::String& namePrefix, float levelDefault)
    {
        out.push_back (choice (prefix + "_WAVE", namePrefix + " Wave", 0,
                               { "Sine", "Triangle", "Saw", "Inv Saw", "Square" }, 0));
        out.push_back (real (prefix + "_WIDTH", namePrefix + " Width", 0, continuous (0.5f, 0.975f), 0.5f));
        out.push_back (real (prefix + "_LEVEL", namePrefix + " Level", 0, stepped (-70.0f, 0.0f, 0.1f), levelDefault, TextFormat::decibels));
        out.push_back (real (prefix + "_COARSE", namePrefix + " Coarse", 0, stepped (-24.0f, 24.0f, 1.0f), 0.0f, TextFormat::semitonesWhole));
        out.push_back (real (prefix + "_FINE", namePrefix + " Fine", 0, stepped (-1.0f, 1.0f, 0.01f), 0.0f, TextFormat::semitonesFine));
        out.push_back (real (prefix + "_FM_AMT", namePrefix + " FM Amount", 0, stepped (0.0f, 1.0f, 0.001f, 0.5f), 0.0f));
    }

    // Header plus three oscillators gives 6 + 3 × 6 = 24 rows per engine.
    void addEngine (List& out, int engine)
    {
        addEngineHeader (out, engine);

        for (int osc = 1; osc <= 3; ++osc)
        {
            // Engine 2, oscillator 3 gives id prefix "E2_O3" and name prefix "E2 Osc 3".
            const auto prefix = "E" + juce::String (engine) + "_O" + juce::String (osc);
            const auto namePrefix = "E" + juce::String (engine) + " Osc " + juce::String (osc);
            // Only oscillator 1 starts at 0 dB; oscillators 2 and 3 default to −70 dB, the bottom
            // of the level range.
            addOscillator (out, prefix, namePrefix, osc == 1 ? 0.0f : -70.0f);
        }
    }

    // Fourteen single rows, six per filter and three after the filters: 29 rows. Names such as
    // "Noise Color" or "Type" repeat across rows, so only the ids tell them apart.
    void addVoiceWide (List& out)
    {
        const juce::StringArray filterTypes { "Lowpass", "Highpass", "Bandpass" };

        out.push_back (real ("E1_FILTER_MIX", "Engine 1 F-Mix", 0, stepped (0.0f, 1.0f, 0.01f), 0.0f));
        out.push_back (real ("E2_FILTER_MIX", "Engine 2 F-Mix", 0, stepped (0.0f, 1.0f, 0.01f), 0.0f));
        out.push_back (real ("E1_NOISE_COLOR", "Noise Color", 0, continuous (0.0f, 1.0f), 0.5f));
        out.push_back (real ("E2_NOISE_COLOR", "Noise Color", 0, continuous (0.0f, 1.0f), 0.5f));
        out.push_back (real ("E1_NOISE_VOL", "Noise Vol", 0, stepped (-70.0f, 0.0f, 0.1f), -70.0f, TextFormat::decibels));
        out.push_back (real ("E2_NOISE_VOL", "Noise Vol", 0, stepped (-70.0f, 0.0f, 0.1f), -70.0f, TextFormat::decibels));
        // The amplitude envelope times carry version hint 1, while its sustain and the rest of
        // this group carry 0.
        out.push_back (real ("ENV_A", "Attack", 1, attackTime, 0.005f, TextFormat::time));
        out.push_back (real ("ENV_D", "Decay", 1, decayTime, 0.1f, TextFormat::time));
        out.push_back (real ("ENV_R", "Release", 1, decayTime, 0.2f, TextFormat::time));
        out.push_back (real ("ENV_S", "Sustain", 0, continuous (0.0f, 1.0f), 1.0f));
        out.push_back (toggle ("ENV_ADR", "ADR Mode", 0, false));
        out.push_back (choice ("POLY_MODE", "Voice Mode", 0,
                               { "Mono", "Legato", "Poly 2", "Poly 4", "Poly 8", "Poly 16" }, 5));
        out.push_back (real ("GLIDE_TIME", "Glide Time", 0, stepped (0.0f, 1000.0f, 1.0f, 0.3f), 15.0f));
        out.push_back (choice ("GLIDE_MODE", "Glide Mode", 0, { "Always", "Legato Only" }, 1));

        for (auto filter : { "F1", "F2" })
        {
            const juce::String f (filter);
            out.push_back (choice (f + "_TYPE", "Type", 0, filterTypes, 0));
            out.push_back (real (f + "_CUTOFF", "Cutoff", 0, stepped (20.0f, 20000.0f, 1.0f, 0.3f), 20000.0f));
            out.push_back (real (f + "_RES", "Resonance", 0, stepped (0.1f, 10.0f, 0.01f), 0.707f));
            out.push_back (real (f + "_DRIVE", "Drive", 0, stepped (1.0f, 10.0f, 0.01f, 0.5f), 1.0f));
            out.push_back (real (f + "_VOL", "Volume", 0, stepped (0.0f, 1.0f, 0.01f), 0.8f));
            out.push_back (real (f + "_PAN", "Pan", 0, stepped (-1.0f, 1.0f, 0.01f), 0.0f));
        }

        // Filter 1 is on by default and filter 2 is off.
        out.push_back (toggle ("F1_ON", "Active", 0, true));
        out.push_back (toggle ("F2_ON", "Active", 0, false));
        out.push_back (real ("FILTER_ROUTING", "Routing Mix", 0, stepped (0.0f, 1.0f, 0.01f), 0.0f));
    }

    // p already ends in an underscore, so one string prefixes both id and name: slot "S1_" gives
    // id "S1_TYPE" and name "S1_Type". Every slot has the same 30 rows, one group per effect type,
    // present whatever type is chosen.
    void addEffectSlot (List& out, const juce::String& p)
    {
        const auto unit = stepped (0.0f, 1.0f, 0.001f);
        const auto feedback = stepped (-0.95f, 0.95f, 0.001f);
        const auto frequency = stepped (20.0f, 20000.0f, 1.0f, 0.25f);

        out.push_back (choice (p + "TYPE", p + "Type", 1,
                               { "None", "Delay", "Reverb", "Distortion", "Chorus", "Phaser", "Bitcrusher" }, 0));
        out.push_back (real (p + "MIX", p + "Mix", 1, unit, 0.5f));

        out.push_back (real (p + "DEL_TIME_L", p + "Delay Time L", 1, stepped (0.0f, 2.0f, 0.001f), 0.7f));
        out.push_back (real (p + "DEL_TIME_R", p + "Delay Time R", 1, stepped (0.0f, 2.0f, 0.001f), 0.7f));
        out.push_back (real (p + "DEL_OFFSET", p + "Delay Offset", 1, stepped (0.0f, 2.0f, 0.001f), 0.0f));
        // Delay feedback runs from 0 to 0.95, while chorus and phaser feedback use the symmetric
        // −0.95 to 0.95 range.
        out.push_back (real (p + "DEL_FB", p + "Delay Feedback", 1, stepped (0.0f, 0.95f, 0.001f), 0.5f));
        out.push_back (real (p + "DEL_VOL", p + "Delay Volume", 1, unit, 0.7f));
        out.push_back (real (p + "DEL_HP", p + "Delay HP", 1, frequency, 20.0f));
        out.push_back (real (p + "DEL_LP", p + "Delay LP", 1, frequency, 20000.0f));
        out.push_back (toggle (p + "DEL_PINGPONG", p + "Delay Ping Pong", 1, false));
        out.push_back (toggle (p + "DEL_LINK", p + "Delay Link L/R", 1, true));

        out.push_back (real (p + "REV_SIZE", p + "Reverb Size", 1, unit, 0.5f));
        out.push_back (real (p + "REV_DAMP", p + "Reverb Damp", 1, unit, 0.5f));
        out.push_back (real (p + "REV_WIDTH", p + "Reverb Width", 1, unit, 1.0f));
        out.push_back (toggle (p + "REV_FREEZE", p + "Reverb Freeze", 1, false));

        out.push_back (real (p + "DIST_DRIVE", p + "Dist Drive", 1, stepped (1.0f, 20.0f, 0.01f), 1.0f));
        out.push_back (real (p + "DIST_OUT", p + "Dist Output", 1, unit, 0.8f));
        out.push_back (choice (p + "DIST_TYPE", p + "Dist Type", 1, { "Tanh", "Atan", "Hard Clip", "Foldback" }, 0));
        out.push_back (real (p + "DIST_TONE", p + "Dist Tone", 1, stepped (200.0f, 20000.0f, 1.0f, 0.25f), 20000.0f));

        out.push_back (real (p + "CHO_RATE", p + "Chorus Rate", 1, stepped (0.05f, 10.0f, 0.01f, 0.5f), 1.0f));
        out.push_back (real (p + "CHO_DEPTH", p + "Chorus Depth", 1, unit, 0.3f));
        out.push_back (real (p + "CHO_DELAY", p + "Chorus Delay", 1, stepped (1.0f, 50.0f, 0.1f), 7.0f));
        out.push_back (real (p + "CHO_FB", p + "Chorus Feedback", 1, feedback, 0.0f));

        out.push_back (real (p + "PHA_RATE", p + "Phaser Rate", 1, stepped (0.05f, 10.0f, 0.01f, 0.5f), 0.5f));
        out.push_back (real (p + "PHA_DEPTH", p + "Phaser Depth", 1, unit, 0.5f));
        out.push_back (real (p + "PHA_FREQ", p + "Phaser Freq", 1, frequency, 1000.0f));
        out.push_back (real (p + "PHA_FB", p + "Phaser Feedback", 1, feedback, 0.0f));

        out.push_back (real (p + "BIT_DEPTH", p + "Bit Depth", 1, stepped (1.0f, 16.0f, 0.1f), 16.0f));
        out.push_back (real (p + "BIT_DOWN", p + "Downsample", 1, stepped (1.0f, 50.0f, 0.1f), 1.0f));
        out.push_back (real (p + "BIT_OUT", p + "Output", 1, stepped (0.0f, 2.0f, 0.001f), 1.0f));
    }

    // The three FX on toggles carry version hint 0, unlike the aux levels above them.
    void addEffectBus (List& out)
    {
        out.push_back (real ("AUX_SEND", "Aux Send", 1, stepped (0.0f, 1.0f, 0.001f), 0.0f));
        out.push_back (real ("AUX_RECEIVE", "Aux Receive", 1, stepped (0.0f, 2.0f, 0.001f), 1.0f));
        out.push_back (real ("AUX_RETURN", "Aux Return", 1, stepped (0.0f, 1.0f, 0.001f), 1.0f));
        out.push_back (toggle ("FX_ON", "FX Module On", 0, true));
        out.push_back (toggle ("FX_SERIES_ON", "Series FX On", 0, true));
        out.push_back (toggle ("FX_AUX_ON", "Aux FX On", 0, true));
    }

    // p has no trailing underscore: "LFO1" gives id "LFO1_SYNC" and name "LFO1 Sync". There are
    // nine rows per LFO, and the division default, index 4, is "1/4".
    void addLfo (List& out, const juce::String& p)
    {
        out.push_back (choice (p + "_SYNC", p + " Sync", 1, { "Free (Hz)", "Synced" }, 0));
        out.push_back (real (p + "_RATE_HZ", p + " Rate Hz", 1, stepped (0.01f, 20.0f, 0.001f, 0.5f), 1.0f));
        out.push_back (choice (p + "_DIVISION", p + " Division", 1,
                               { "1/1", "1/2", "1/2D", "1/2T", "1/4", "1/4D", "1/4T",
                                 "1/8", "1/8D", "1/8T", "1/16", "1/16D", "1/16T", "1/32" }, 4));
        // This order fixes the indices other tests set by number, e.g. 3 for Square.
        out.push_back (choice (p + "_WAVE", p + " Wave", 1, { "Sine", "Triangle", "Saw", "Square", "S&H", "Random" }, 0));
        out.push_back (real (p + "_SYMMETRY", p + " Symmetry", 1, stepped (0.01f, 0.99f, 0.001f), 0.5f));
        out.push_back (real (p + "_SMOOTH", p + " Smooth", 1, stepped (0.0f, 1.0f, 0.001f), 0.0f));
        out.push_back (real (p + "_PHASE", p + " Phase", 1, stepped (0.0f, 1.0f, 0.001f), 0.0f));
        out.push_back (toggle (p + "_UNIPOLAR", p + " Unipolar", 1, false));
        out.push_back (choice (p + "_RETRIG", p + " Retrigger", 1, { "Free Running", "Note Trigger" }, 0));
    }

    // Four rows: sustain has version hint 0 while the three times have 1, and sustain defaults to
    // 0.5.
    void addModulationEnvelope (List& out, const juce::String& p)
    {
        out.push_back (real (p + "_A", p + " Attack", 1, attackTime, 0.005f, TextFormat::time));
        out.push_back (real (p + "_D", p + " Decay", 1, decayTime, 0.2f, TextFormat::time));
        out.push_back (real (p + "_S", p + " Sustain", 0, continuous (0.0f, 1.0f), 0.5f));
        out.push_back (real (p + "_R", p + " Release", 1, decayTime, 0.5f, TextFormat::time));
    }

    // The rows add up to 2 × 24 engine, 29 voice-wide, 6 × 30 effect-slot, 6 bus, 3 × 9 LFO and 2
    // × 4 envelope rows: 298 in total.
    List build()
    {
        List out;

        addEngine (out, 1);
        addEngine (out, 2);
        addVoiceWide (out);

        for (auto slot : { "S1_", "S2_", "S3_", "A1_", "A2_", "A3_" })
            addEffectSlot (out, slot);

        addEffectBus (out);

        for (auto lfo : { "LFO1", "LFO2", "LFO3" })
            addLfo (out, lfo);

        for (auto env : { "MODENV1", "MODENV2" })
            addModulationEnvelope (out, env);

        return out;
    }
}

const std::vector<Parameter>& catalogue()
{
    // A function-local static is built on the first call, even with concurrent first callers, and
    // kept for the rest of the program, so references and pointers into it stay valid.
    static const auto rows = build();
    return rows;
}

const Parameter* find (const juce::String& id)
{
    // A linear scan in catalogue order returns the first row whose id matches, as a pointer into
    // the static list; an unknown id falls through to nullptr.
    for (auto& row : catalogue())
        if (row.id == id)
            return &row;

    return nullptr;
}
}
