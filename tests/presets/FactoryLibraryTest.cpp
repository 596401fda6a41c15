// The shipped factory library checked against its designs and against what a musician plays:
// every design is levelled again with today's engine (starting from the level of its shipped
// file, so a sound that is still level is measured once) and the renders of that levelling are
// shared by every check below.
#include "FactoryDesign.h"
#include "FactoryLeveller.h"
#include "FactorySound.h"
#include "SoundAudition.h"

#include "core/AudioPluginAudioProcessor.h"
#include "core/SoundState.h"
#include "modulation/Lfo.h"
#include "presets/FactoryPresets.h"
#include "support/FiniteSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
    constexpr float truePeakLimit = -1.0f;        // dBTP
    constexpr float dcLimit = -40.0f;             // dBFS
    constexpr float phraseLoudnessSpread = 1.5f;  // LU either side of the library median
    constexpr float chordLoudnessSpread = 4.0f;   // LU either side of the library median

    const juce::File presetSources { VELTHARI_PRESET_SOURCES };
    const juce::File shippedFolder = presetSources.getChildFile ("factory");

    juce::String pathOf (const FactoryDesign& design) { return design.category + "/" + design.name + ".preset"; }

    // Seconds of the category phrase in which a note starts but the sound stays below -50 dBFS.
    std::vector<int> silentSecondsWithNoteStarts (const juce::AudioBuffer<float>& audio, const juce::MidiMessageSequence& phrase)
    {
        std::vector<int> silent;
        for (const auto* event : phrase)
        {
            if (! event->message.isNoteOn())
                continue;
            const int second = (int) event->message.getTimeStamp();
            const int start = (int) (second * SoundAudition::sampleRate);
            const bool quiet = SoundAudition::rmsDecibels (audio, start, start + (int) SoundAudition::sampleRate) <= -50.0f;
            if (quiet && (silent.empty() || silent.back() != second))
                silent.push_back (second);
        }
        return silent;
    }

    constexpr double testTempo = 120.0; // the renders have no host, so synced LFOs run at 120 BPM

    // Depth of the change at frequency hz in a series of frame values (one per frameSeconds):
    // twice the magnitude of its Fourier component there, relative to the series' mean.
    float depthAt (const std::vector<float>& series, double frameSeconds, double hz)
    {
        std::complex<double> sum;
        double total = 1.0e-20;
        for (size_t i = 0; i < series.size(); ++i)
        {
            sum += (double) series[i] * std::polar (1.0, -juce::MathConstants<double>::twoPi * hz * (double) i * frameSeconds);
            total += series[i];
        }
        return (float) (2.0 * std::abs (sum) / total);
    }

    // How strongly a held sound moves at hz: its level rising and falling at that rate (a gate, a
    // wobble), or its level jumping at that rate (steps of a sample-and-hold).
    float movementAt (const juce::AudioBuffer<float>& held, double hz)
    {
        constexpr double frameSeconds = 0.005, from = 0.25, to = 2.0;
        const int frame = (int) (frameSeconds * SoundAudition::sampleRate);
        std::vector<float> level, jumps;
        for (int start = (int) (from * SoundAudition::sampleRate); start + frame <= (int) (to * SoundAudition::sampleRate)
                                                                    && start + frame <= held.getNumSamples(); start += frame)
        {
            const auto rms = std::pow (10.0f, SoundAudition::rmsDecibels (held, start, start + frame) / 20.0f);
            if (! level.empty())
                jumps.push_back (std::abs (rms - level.back()));
            level.push_back (rms);
        }
        return std::max (depthAt (level, frameSeconds, hz), depthAt (jumps, frameSeconds, hz));
    }

    struct SyncedLfo
    {
        int number;
        float hz;
        bool routed;
        bool periodic; // sine, triangle, saw or square; the random waves promise no one rate of change
        float movement;
    };

    std::vector<SyncedLfo> syncedLfos (const juce::MemoryBlock& presetText, const juce::AudioBuffer<float>& held)
    {
        AudioPluginAudioProcessor processor;
        const auto document = juce::parseXML (presetText.toString());
        std::vector<SyncedLfo> lfos;
        if (document == nullptr || ! SoundState (processor.parameters, processor.modMatrix).restore (*document))
            return lfos;

        const auto routes = processor.modMatrix.getRoutes();
        for (int n = 0; n < 3; ++n)
        {
            const auto prefix = "LFO" + juce::String (n + 1);
            if (processor.parameters.getRawParameterValue (prefix + "_SYNC")->load() < 0.5f)
                continue;
            const int division = (int) processor.parameters.getRawParameterValue (prefix + "_DIVISION")->load();
            const auto hz = (float) (testTempo / 60.0 / Lfo::beatsPerCycleForDivision (division));
            const bool routed = std::any_of (routes.begin(), routes.end(), [n] (const ModRoute& r) { return r.source == n; });
            constexpr int firstRandomWave = 4;
            const bool periodic = (int) processor.parameters.getRawParameterValue (prefix + "_WAVE")->load() < firstRandomWave;
            lfos.push_back ({ n + 1, hz, routed, periodic, movementAt (held, hz) });
        }
        return lfos;
    }

    struct LevelledSound
    {
        juce::String path;
        juce::MemoryBlock shipped;
        FactoryLeveller::Result levelling; // the renders themselves are dropped once checked below
        std::vector<juce::String> probesNotFinite;
        std::vector<int> silentSeconds;
        std::vector<SyncedLfo> syncedLfos;
    };

    LevelledSound levelAgain (const FactoryDesign& design)
    {
        LevelledSound sound { pathOf (design), {}, {}, {}, {}, {} };
        shippedFolder.getChildFile (sound.path).loadFileAsData (sound.shipped);
        sound.levelling = FactoryLeveller::level (design, FactorySound::levelShiftOf (design, sound.shipped), true);

        for (auto& probe : sound.levelling.probes)
        {
            if (! allSamplesFinite (probe.audio))
                sound.probesNotFinite.push_back (probe.name);
            if (probe.name == LevelProbes::categoryPhrase)
                sound.silentSeconds = silentSecondsWithNoteStarts (probe.audio, probe.phrase);
            if (probe.name == LevelProbes::chord)
                sound.syncedLfos = syncedLfos (sound.levelling.presetText, probe.audio);
            probe.audio = {};
        }
        return sound;
    }

    float median (std::vector<float> values)
    {
        std::sort (values.begin(), values.end());
        return values.empty() ? 0.0f : 0.5f * (values[(values.size() - 1) / 2] + values[values.size() / 2]);
    }

    class FactoryLibrary : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            sounds = new std::vector<LevelledSound>();
            std::vector<FactoryDesign> designs;
            const auto problem = FactoryDesign::parse (presetSources.getChildFile ("factory-designs.txt").loadFileAsString(), designs);
            ASSERT_FALSE (problem.has_value()) << *problem;
            for (const auto& design : designs)
                sounds->push_back (levelAgain (design));
        }

        static void TearDownTestSuite()
        {
            delete sounds;
            sounds = nullptr;
        }

        static std::vector<float> loudnessOn (const juce::String& probe)
        {
            std::vector<float> loudness;
            for (const auto& sound : *sounds)
                loudness.push_back (sound.levelling.probe (probe).measures.integratedLufs);
            return loudness;
        }

        static std::vector<LevelledSound>* sounds;
    };

    std::vector<LevelledSound>* FactoryLibrary::sounds = nullptr;
}

TEST_F (FactoryLibrary, EveryShippedFileIsWhatTheDesignToolMakesFromItsDesignToday)
{
    juce::StringArray designed;
    for (const auto& sound : *sounds)
    {
        SCOPED_TRACE (sound.path.toStdString());
        designed.add (sound.path);
        ASSERT_TRUE (sound.levelling.error.isEmpty()) << sound.levelling.error;
        EXPECT_TRUE (sound.levelling.presetText == sound.shipped)
            << "stale: run velthari-factory presets/factory-designs.txt presets/factory (levelled by "
            << sound.levelling.levelShift << " dB)";
        EXPECT_TRUE (FactoryPresets::contentOf (sound.path) == sound.shipped) << "the build embeds another file";
    }

    juce::StringArray shipped;
    for (const auto& file : shippedFolder.findChildFiles (juce::File::findFiles, true, "*.preset"))
        shipped.add (file.getRelativePathFrom (shippedFolder));
    for (auto* list : { &designed, &shipped })
        list->sort (false);
    EXPECT_EQ (shipped.joinIntoString (", "), designed.joinIntoString (", "))
        << "every shipped file has a design and every design a shipped file";
    auto embedded = FactoryPresets::relativePaths();
    embedded.sort (false);
    EXPECT_EQ (embedded.joinIntoString (", "), designed.joinIntoString (", "));
}

TEST_F (FactoryLibrary, EveryProbeIsFiniteWithItsTruePeakAndDcOffsetUnderTheLimits)
{
    for (const auto& sound : *sounds)
    {
        SCOPED_TRACE (sound.path.toStdString());
        EXPECT_TRUE (sound.probesNotFinite.empty()) << sound.probesNotFinite.front();
        for (const auto& probe : sound.levelling.probes)
        {
            EXPECT_LE (probe.measures.truePeakDecibels, truePeakLimit) << probe.name;
            EXPECT_LE (probe.measures.dcDecibels, dcLimit) << probe.name;
        }
    }
}

TEST_F (FactoryLibrary, LoudnessOnThePhraseAndOnTheChordStaysNearTheLibraryMedian)
{
    for (const auto& [probe, spread] : { std::pair { LevelProbes::categoryPhrase, phraseLoudnessSpread },
                                         std::pair { LevelProbes::chord, chordLoudnessSpread } })
    {
        const auto loudness = loudnessOn (probe);
        const float middle = median (loudness);
        for (size_t i = 0; i < sounds->size(); ++i)
            EXPECT_NEAR (loudness[i], middle, spread) << (*sounds)[i].path << " on the " << probe;
    }
}

// A sound may decay while its key is held (plucks, keys), so the seconds checked are those in
// which a note starts.
TEST_F (FactoryLibrary, NoSecondInWhichANoteStartsIsSilent)
{
    for (const auto& sound : *sounds)
        for (int second : sound.silentSeconds)
            ADD_FAILURE() << sound.path << ": second " << second << " of its phrase is silent";
}

// Tempo-synced movement at a rate a musician can follow: at 120 BPM every synced LFO cycles 0.25
// to 8 times a second, and the held chord of a sound that routes one with a periodic wave moves
// at that rate by at least a tenth of its level.
TEST_F (FactoryLibrary, EverySyncedLfoCyclesAtAMusicalRateThatTheHeldChordShows)
{
    constexpr float slowestHz = 0.25f, fastestHz = 8.0f, leastMovement = 0.1f;
    for (const auto& sound : *sounds)
        for (const auto& lfo : sound.syncedLfos)
        {
            SCOPED_TRACE (sound.path.toStdString() + ", LFO " + std::to_string (lfo.number));
            EXPECT_GE (lfo.hz, slowestHz);
            EXPECT_LE (lfo.hz, fastestHz);
            if (lfo.routed && lfo.periodic)
                EXPECT_GE (lfo.movement, leastMovement) << "at " << lfo.hz << " Hz";
        }
}
