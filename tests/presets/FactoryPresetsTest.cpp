#include "CategoryPhrases.h"
#include "SoundAudition.h"

#include "core/AudioPluginAudioProcessor.h"
#include "presets/FactoryPresets.h"
#include "presets/PresetManager.h"
#include "support/PresetFolder.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace
{
    const juce::StringArray categories { "Bass", "Lead", "Pad", "Keys", "Pluck", "Brass", "FX", "Sequence" };

    juce::String categoryOf (const juce::String& relativePath) { return relativePath.upToFirstOccurrenceOf ("/", false, false); }

    juce::File installedFactoryLibrary()
    {
        const auto folder = emptyPresetFolder();
        FactoryPresets::installInto (folder);
        return folder;
    }

    // Note-on times of a phrase, in seconds.
    std::vector<double> noteStarts (const juce::MidiMessageSequence& phrase)
    {
        std::vector<double> starts;
        for (const auto* event : phrase)
            if (event->message.isNoteOn())
                starts.push_back (event->message.getTimeStamp());
        return starts;
    }

    // What a listener compares: the spectrum's shape in third-octave bands (levels relative to
    // their mean) and the loudness contour in 50 ms frames (relative to the loudest frame).
    struct Fingerprint
    {
        std::vector<float> bandShape, contour;

        float distanceTo (const Fingerprint& other) const
        {
            return meanAbsoluteDifference (bandShape, other.bandShape) + meanAbsoluteDifference (contour, other.contour);
        }

        static float meanAbsoluteDifference (const std::vector<float>& a, const std::vector<float>& b)
        {
            const auto n = std::min (a.size(), b.size());
            float sum = 0.0f;
            for (size_t i = 0; i < n; ++i)
                sum += std::abs (a[i] - b[i]);
            return n > 0 ? sum / (float) n : 0.0f;
        }
    };

    std::vector<float> thirdOctaveBandShape (const juce::AudioBuffer<float>& audio)
    {
        constexpr int order = 12, size = 1 << order;
        juce::dsp::FFT fft (order);
        juce::dsp::WindowingFunction<float> window (size, juce::dsp::WindowingFunction<float>::hann, false);
        std::vector<double> power (size / 2, 0.0);
        std::vector<float> frame (2 * size);

        for (int start = 0; start + size <= audio.getNumSamples(); start += size / 2)
        {
            std::fill (frame.begin(), frame.end(), 0.0f);
            for (int i = 0; i < size; ++i)
                frame[(size_t) i] = 0.5f * (audio.getSample (0, start + i) + audio.getSample (audio.getNumChannels() - 1, start + i));
            window.multiplyWithWindowingTable (frame.data(), size);
            fft.performFrequencyOnlyForwardTransform (frame.data());
            for (int bin = 0; bin < size / 2; ++bin)
                power[(size_t) bin] += (double) frame[(size_t) bin] * frame[(size_t) bin];
        }

        std::vector<float> bands;
        const double binHz = SoundAudition::sampleRate / size;
        for (double centre = 50.0; centre < 16000.0; centre *= std::pow (2.0, 1.0 / 3.0))
        {
            const int low = (int) (centre / std::pow (2.0, 1.0 / 6.0) / binHz);
            const int high = std::max (low + 1, (int) (centre * std::pow (2.0, 1.0 / 6.0) / binHz));
            double sum = 1.0e-12;
            for (int bin = low; bin < high && bin < size / 2; ++bin)
                sum += power[(size_t) bin];
            bands.push_back ((float) (10.0 * std::log10 (sum)));
        }

        const float mean = std::accumulate (bands.begin(), bands.end(), 0.0f) / (float) bands.size();
        for (auto& band : bands)
            band -= mean;
        return bands;
    }

    std::vector<float> loudnessContour (const juce::AudioBuffer<float>& audio)
    {
        const int frame = (int) (0.05 * SoundAudition::sampleRate);
        std::vector<float> contour;
        for (int start = 0; start + frame <= audio.getNumSamples(); start += frame)
            contour.push_back (SoundAudition::rmsDecibels (audio, start, start + frame));

        const float loudest = contour.empty() ? 0.0f : *std::max_element (contour.begin(), contour.end());
        for (auto& level : contour)
            level = std::max (level - loudest, -60.0f);
        return contour;
    }

    struct Audition
    {
        juce::String path;
        juce::MidiMessageSequence phrase;
        juce::AudioBuffer<float> audio;
    };

    // Every factory preset, loaded the way a user loads it and played on the phrase of its category.
    class FactoryLibrary : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            auditions = new std::vector<Audition>();
            const auto folder = installedFactoryLibrary();
            for (const auto& path : FactoryPresets::relativePaths())
                auditions->push_back (audition (folder.getChildFile (path), path, *CategoryPhrases::create (categoryOf (path))));
        }

        static void TearDownTestSuite()
        {
            delete auditions;
            auditions = nullptr;
        }

        static Audition audition (const juce::File& file, const juce::String& path, const juce::MidiMessageSequence& phrase)
        {
            AudioPluginAudioProcessor processor;
            processor.setRandomSeed (1);
            const bool loaded = processor.getPresetManager().loadPreset (file);
            EXPECT_TRUE (loaded) << path;
            return { path, phrase, SoundAudition::render (processor, phrase) };
        }

        static std::vector<Audition>* auditions;
    };

    std::vector<Audition>* FactoryLibrary::auditions = nullptr;
}

TEST (FactoryPresets, TheLibraryHasAtLeastThreeSoundsInEveryCategoryAndNothingElse)
{
    std::map<juce::String, int> perCategory;
    for (const auto& path : FactoryPresets::relativePaths())
    {
        EXPECT_TRUE (categories.contains (categoryOf (path))) << path;
        EXPECT_TRUE (path.endsWith (".preset")) << path;
        ++perCategory[categoryOf (path)];
    }

    for (const auto& category : categories)
        EXPECT_GE (perCategory[category], 3) << category;
}

TEST (FactoryPresets, EveryPresetLoadsThroughTheUserPathAndSetsEveryParameterAndRouteItNames)
{
    const auto folder = installedFactoryLibrary();
    for (const auto& path : FactoryPresets::relativePaths())
    {
        SCOPED_TRACE (path.toStdString());
        AudioPluginAudioProcessor processor;
        const auto file = folder.getChildFile (path);
        ASSERT_TRUE (processor.getPresetManager().loadPreset (file));
        EXPECT_EQ (processor.getPresetManager().getCurrentPresetName(), file.getFileNameWithoutExtension());

        const auto document = juce::parseXML (file);
        ASSERT_NE (document, nullptr);
        int parametersNamed = 0;
        for (const auto* child : document->getChildWithTagNameIterator ("PARAM"))
        {
            auto* parameter = processor.parameters.getParameter (child->getStringAttribute ("id"));
            ASSERT_NE (parameter, nullptr) << child->getStringAttribute ("id");
            const float stored = (float) child->getDoubleAttribute ("value");
            EXPECT_NEAR (parameter->getValue(), parameter->convertTo0to1 (stored), 1.0e-6f) << child->getStringAttribute ("id");
            ++parametersNamed;
        }
        EXPECT_EQ (parametersNamed, processor.getParameters().size());

        const auto* routes = document->getChildByName ("ModRoutes");
        ASSERT_NE (routes, nullptr);
        const auto loadedRoutes = processor.modMatrix.getRoutes();
        ASSERT_EQ ((int) loadedRoutes.size(), routes->getNumChildElements());
        for (int i = 0; i < routes->getNumChildElements(); ++i)
        {
            const auto* route = routes->getChildElement (i);
            EXPECT_EQ (loadedRoutes[(size_t) i].source, route->getIntAttribute ("source"));
            EXPECT_EQ (loadedRoutes[(size_t) i].dest, route->getStringAttribute ("dest"));
            EXPECT_FLOAT_EQ (loadedRoutes[(size_t) i].depth, (float) route->getDoubleAttribute ("depth"));
        }
    }
}

TEST_F (FactoryLibrary, EverySoundIsFiniteUnclippedAndLevelMatchedOnItsPhrase)
{
    std::vector<float> loudness;
    for (const auto& sound : *auditions)
        loudness.push_back (SoundAudition::phraseLoudness (sound.audio, sound.phrase));
    auto sorted = loudness;
    std::sort (sorted.begin(), sorted.end());
    const float median = 0.5f * (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]);

    for (size_t i = 0; i < auditions->size(); ++i)
    {
        const auto& sound = (*auditions)[i];
        SCOPED_TRACE (sound.path.toStdString());
        bool finite = true;
        for (int channel = 0; channel < sound.audio.getNumChannels(); ++channel)
            for (int n = 0; n < sound.audio.getNumSamples(); ++n)
                finite = finite && std::isfinite (sound.audio.getSample (channel, n));
        EXPECT_TRUE (finite);
        EXPECT_LE (SoundAudition::peakDecibels (sound.audio), -0.3f);
        EXPECT_NEAR (loudness[i], median, 6.0f);
    }
}

// A sound may decay while its key is held (plucks, keys), so the seconds checked are those in
// which a note starts.
TEST_F (FactoryLibrary, NoSecondInWhichANoteStartsIsSilent)
{
    for (const auto& sound : *auditions)
    {
        SCOPED_TRACE (sound.path.toStdString());
        const auto starts = noteStarts (sound.phrase);
        const auto end = SoundAudition::lastNoteOffSeconds (sound.phrase);
        for (int second = 0; second < (int) std::ceil (end); ++second)
        {
            const bool noteStarts = std::any_of (starts.begin(), starts.end(), [&] (double t) { return t >= second && t < second + 1.0; });
            if (! noteStarts)
                continue;
            const auto start = (int) (second * SoundAudition::sampleRate);
            EXPECT_GT (SoundAudition::rmsDecibels (sound.audio, start, start + (int) SoundAudition::sampleRate), -50.0f)
                << "second " << second;
        }
    }
}

// Two sounds are told apart when their spectral shapes and loudness contours differ by more than
// 3 dB on average over every band and every frame: three times the smallest level change a
// listener notices, everywhere at once. Levels are taken relative to each sound's own, so two
// presets that are the same sound at different volumes count as alike. The closest pair of the
// library measured 5.5 dB.
TEST (FactoryPresets, NoTwoSoundsAreAlikeOnTheSamePhrase)
{
    constexpr float margin = 3.0f;
    const auto folder = installedFactoryLibrary();
    const auto phrase = *CategoryPhrases::create ("chords");

    std::vector<std::pair<juce::String, Fingerprint>> prints;
    for (const auto& path : FactoryPresets::relativePaths())
    {
        AudioPluginAudioProcessor processor;
        processor.setRandomSeed (1);
        ASSERT_TRUE (processor.getPresetManager().loadPreset (folder.getChildFile (path)));
        const auto audio = SoundAudition::render (processor, phrase);
        prints.push_back ({ path, { thirdOctaveBandShape (audio), loudnessContour (audio) } });
    }

    for (size_t a = 0; a < prints.size(); ++a)
        for (size_t b = a + 1; b < prints.size(); ++b)
            EXPECT_GT (prints[a].second.distanceTo (prints[b].second), margin)
                << prints[a].first << " and " << prints[b].first;
}

TEST (FactoryPresets, ANewPresetFolderGetsTheLibraryAndALaterStartChangesNothingTheUserDid)
{
    auto folder = PresetManager::getPresetFolder();
    folder.deleteRecursively();

    { AudioPluginAudioProcessor firstStart; }

    const auto paths = FactoryPresets::relativePaths();
    for (const auto& path : paths)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (folder.getChildFile (path).loadFileAsData (bytes)) << path;
        EXPECT_EQ (bytes, FactoryPresets::contentOf (path)) << path;
    }

    const auto deleted = folder.getChildFile (paths[0]);
    const auto edited = folder.getChildFile (paths[1]);
    ASSERT_TRUE (deleted.deleteFile());
    ASSERT_TRUE (edited.replaceWithText ("<parameters/>"));

    { AudioPluginAudioProcessor secondStart; }

    EXPECT_FALSE (deleted.exists());
    EXPECT_EQ (edited.loadFileAsString(), "<parameters/>");
}

TEST (FactoryPresets, InstallingFillsOnlyWhatIsMissing)
{
    const auto folder = emptyPresetFolder();
    const auto paths = FactoryPresets::relativePaths();
    const auto edited = folder.getChildFile (paths[0]);
    edited.getParentDirectory().createDirectory();
    ASSERT_TRUE (edited.replaceWithText ("mine"));

    EXPECT_EQ (FactoryPresets::installInto (folder), paths.size() - 1);
    EXPECT_EQ (edited.loadFileAsString(), "mine");
    EXPECT_EQ (FactoryPresets::installInto (folder), 0);
}
