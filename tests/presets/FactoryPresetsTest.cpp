#include "CategoryPhrases.h"
#include "SoundAudition.h"

#include "core/AudioPluginAudioProcessor.h"
#include "presets/FactoryPresets.h"
#include "modulation/ModMatrix.h"
#include "parameters/PlainValue.h"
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
    const juce::StringArray categories { "Bass", "Lead", "Pad", "Keys", "Pluck", "Brass", "FX", "Sequence", "Drums" };

    juce::String categoryOf (const juce::String& relativePath) { return relativePath.upToFirstOccurrenceOf ("/", false, false); }

    juce::File installedFactoryLibrary()
    {
        const auto folder = emptyPresetFolder();
        FactoryPresets::installInto (folder);
        return folder;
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

namespace
{
    constexpr double eighthSeconds = 0.25, heldSeconds = 0.2;
    // Down the C-major scale from C4 to C3: an earlier note still ringing is higher than the note
    // measured, so it can never make the later note look darker than it is.
    const int scale[] = { 60, 59, 57, 55, 53, 52, 50, 48 };

    // The notes one eighth apart from the given step on; a note of 0 is a rest.
    juce::MidiMessageSequence notesFrom (const std::vector<int>& notes)
    {
        juce::MidiMessageSequence sequence;
        for (size_t n = 0; n < notes.size(); ++n)
        {
            if (notes[n] == 0)
                continue;
            sequence.addEvent (juce::MidiMessage::noteOn (1, notes[n], (juce::uint8) 100), (double) n * eighthSeconds);
            sequence.addEvent (juce::MidiMessage::noteOff (1, notes[n]), (double) n * eighthSeconds + heldSeconds);
        }
        sequence.updateMatchedPairs();
        return sequence;
    }

    // The voices alone, effects off: the shape of a note is made in the voice, and a reverb's tail
    // of earlier notes would colour the onset whatever the voice does.
    juce::AudioBuffer<float> play (const juce::File& preset, const std::vector<int>& notes)
    {
        AudioPluginAudioProcessor processor;
        processor.setRandomSeed (1);
        processor.getPresetManager().loadPreset (preset);
        setPlainValue (*processor.parameters.getParameter ("FX_ON"), 0.0f);
        return SoundAudition::render (processor, notesFrom (notes), 0.5);
    }

    // Spectral centroid of the mono mix over [startSeconds, endSeconds), in octaves above 1 Hz.
    float centroidOctaves (const juce::AudioBuffer<float>& audio, double startSeconds, double endSeconds)
    {
        constexpr int order = 13, size = 1 << order;
        const int start = (int) (startSeconds * SoundAudition::sampleRate);
        const int length = juce::jmin (size, (int) ((endSeconds - startSeconds) * SoundAudition::sampleRate),
                                       audio.getNumSamples() - start);
        std::vector<float> frame (2 * size, 0.0f);
        for (int i = 0; i < length; ++i)
        {
            const float hann = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / (float) length);
            frame[(size_t) i] = hann * 0.5f * (audio.getSample (0, start + i) + audio.getSample (audio.getNumChannels() - 1, start + i));
        }
        juce::dsp::FFT (order).performFrequencyOnlyForwardTransform (frame.data());

        double weighted = 0.0, total = 1.0e-20;
        for (int bin = 1; bin < size / 2; ++bin)
        {
            weighted += bin * SoundAudition::sampleRate / size * frame[(size_t) bin];
            total += frame[(size_t) bin];
        }
        return (float) std::log2 (juce::jmax (1.0, weighted / total));
    }

    // A sound shapes each note when a route follows the loudest voice's envelope or a modulation envelope.
    bool shapesEachNote (const ModMatrix& matrix)
    {
        const auto routes = matrix.getRoutes();
        return std::any_of (routes.begin(), routes.end(), [] (const ModRoute& route)
                            { return route.source == modEnvelope1 || route.source == modEnvelope2
                                     || route.source == amplitudeEnvelopePeak; });
    }
}

// Every note of a fast line (eight eighth notes down the C-major scale, each let go 50 ms before
// the next starts, so it starts while the one before releases) gets the shape the same note gets
// after silence: its onset (5 to 60 ms) no more than 0.3 octave darker, and the same later on
// (150 to 220 ms) where a pitch drop or a closing filter has moved on.
TEST (FactoryPresets, ANoteStartedWhileTheLastOneReleasesKeepsItsPerNoteShape)
{
    constexpr float darkestAllowed = 0.3f; // octaves
    const auto folder = installedFactoryLibrary();
    const std::vector<int> line (std::begin (scale), std::end (scale));
    int checked = 0;
    for (const auto& path : FactoryPresets::relativePaths())
    {
        const auto preset = folder.getChildFile (path);
        AudioPluginAudioProcessor processor;
        ASSERT_TRUE (processor.getPresetManager().loadPreset (preset));
        if (! shapesEachNote (processor.modMatrix))
            continue;

        ++checked;
        const auto played = play (preset, line);
        for (size_t n = 1; n < line.size(); ++n)
        {
            // The same note at the same moment after rests, so both meet the blocks alike.
            std::vector<int> restsThenNote (n, 0);
            restsThenNote.push_back (line[n]);
            const auto alone = play (preset, restsThenNote);
            const double start = (double) n * eighthSeconds;
            for (const auto& [from, to] : { std::pair { 0.005, 0.06 }, std::pair { 0.15, 0.22 } })
                EXPECT_GE (centroidOctaves (played, start + from, start + to), centroidOctaves (alone, start + from, start + to) - darkestAllowed)
                    << path << ", note " << n + 1 << ", " << from * 1000 << " to " << to * 1000 << " ms after its start";
        }
    }
    EXPECT_GT (checked, 0);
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

namespace
{
    juce::StringArray presetsIn (const juce::File& folder)
    {
        juce::StringArray paths;
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*.preset"))
            paths.add (file.getRelativePathFrom (folder));
        paths.sort (false);
        return paths;
    }

    bool writeText (const juce::File& file, const juce::String& text)
    {
        return file.getParentDirectory().createDirectory().wasOk() && file.replaceWithText (text);
    }

    void recordAsOffered (const juce::File& folder, juce::StringArray paths)
    {
        ASSERT_TRUE (FactoryPresets::offeredListIn (folder).replaceWithText (paths.joinIntoString ("\n")));
    }
}

// The user's folder already holds the library of an earlier version, less one sound the user
// deleted; the later version brings one new sound, and a second whose name the user has taken.
TEST (FactoryPresets, ALaterVersionAddsOnlyItsNewSoundsAndNeverOverwritesOrRestores)
{
    const auto folder = emptyPresetFolder();
    const auto paths = FactoryPresets::relativePaths();
    ASSERT_GE (paths.size(), 3);
    const auto added = paths[paths.size() - 1], taken = paths[paths.size() - 2], deleted = paths[0];

    auto earlier = paths;
    earlier.removeString (added);
    earlier.removeString (taken);
    recordAsOffered (folder, earlier);
    for (const auto& path : earlier)
    {
        if (path != deleted)
        {
            ASSERT_TRUE (writeText (folder.getChildFile (path), "the user's " + path));
        }
    }
    ASSERT_TRUE (writeText (folder.getChildFile (taken), "mine"));

    { AudioPluginAudioProcessor laterVersion; }

    juce::MemoryBlock bytes;
    ASSERT_TRUE (folder.getChildFile (added).loadFileAsData (bytes));
    EXPECT_EQ (bytes, FactoryPresets::contentOf (added));
    EXPECT_EQ (folder.getChildFile (taken).loadFileAsString(), "mine");
    EXPECT_FALSE (folder.getChildFile (deleted).exists());
    for (const auto& path : earlier)
    {
        if (path != deleted)
        {
            EXPECT_EQ (folder.getChildFile (path).loadFileAsString(), "the user's " + path);
        }
    }

    // Once offered, a sound stays the user's business: deleting it is final.
    ASSERT_TRUE (folder.getChildFile (added).deleteFile());
    ASSERT_TRUE (folder.getChildFile (taken).deleteFile());
    { AudioPluginAudioProcessor nextStart; }
    EXPECT_FALSE (folder.getChildFile (added).exists());
    EXPECT_FALSE (folder.getChildFile (taken).exists());
}

// A folder made by a version that kept no list was offered the first library when it was made.
TEST (FactoryPresets, AFolderWithoutAListGetsOnlyTheSoundsAddedAfterTheFirstLibrary)
{
    const auto folder = emptyPresetFolder();
    ASSERT_TRUE (FactoryPresets::offeredListIn (folder).deleteFile());

    { AudioPluginAudioProcessor laterVersion; }

    juce::StringArray expected;
    for (const auto& path : FactoryPresets::relativePaths())
        if (! FactoryPresets::firstLibraryPaths().contains (path))
            expected.add (path);
    expected.sort (false);
    EXPECT_FALSE (expected.isEmpty());
    EXPECT_EQ (presetsIn (folder), expected);
    EXPECT_TRUE (FactoryPresets::offeredListIn (folder).existsAsFile());
}

// Moving the folder away brings the whole library back, whatever the old folder's list said.
TEST (FactoryPresets, ANewFolderGetsTheWholeLibraryEvenWhereAnEarlierFolderLeftItsList)
{
    auto folder = emptyPresetFolder();
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (FactoryPresets::offeredListIn (folder).existsAsFile());

    { AudioPluginAudioProcessor firstStart; }

    auto expected = FactoryPresets::relativePaths();
    expected.sort (false);
    EXPECT_EQ (presetsIn (folder), expected);
}
