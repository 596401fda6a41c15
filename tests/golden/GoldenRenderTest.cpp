// Renders fixed phrases with fixed seeds and compares them sample by sample with reference
// renders stored next to this file (24-bit WAV: its rounding, below 1e-7, is far inside the
// tolerance). Any change to the sound, however it comes about, fails here.
//
// To accept a deliberate change of the sound, regenerate the references and commit them:
//     VELTHARI_REGENERATE_GOLDEN=1 build/tests/velthari_tests_golden
#include "OfflineRenderer.h"
#include "ReferenceSounds.h"
#include "WavFileWriter.h"

#include "core/AudioPluginAudioProcessor.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace
{
    // Every render and every reference uses this one rate, so sample counts and the rate in the
    // WAV header agree.
    constexpr double sampleRate = 32000.0;
    // Largest allowed absolute difference between any rendered sample and its reference, checked
    // channel by channel.
    constexpr float tolerance = 1.0e-5f;
    // Given to the processor before each render so its random draws repeat exactly from run to
    // run.
    constexpr juce::int64 seed = 1234;

    // One row of the table: name is both the test-case name (through CaseName) and the stem of the
    // reference file, applySound edits a fresh processor, and phrase builds the MIDI to play.
    struct GoldenCase
    {
        const char* name;
        std::function<void (AudioPluginAudioProcessor&)> applySound;
        std::function<juce::MidiMessageSequence()> phrase;
    };

    // Lets googletest print a failing parameter as its name rather than as the raw bytes of its
    // std::function members.
    void PrintTo (const GoldenCase& golden, std::ostream* stream) { *stream << golden.name; }

    // Both events go on MIDI channel 1, and start and end are timestamps in seconds, the unit the
    // phrases below use.
    void addNote (juce::MidiMessageSequence& sequence, int note, double start, double end, float velocity)
    {
        sequence.addEvent (juce::MidiMessage::noteOn (1, note, velocity), start);
        sequence.addEvent (juce::MidiMessage::noteOff (1, note), end);
    }

    // A three-note chord held for 0.35 s with a rising melody on top; the melody notes at 0.3 s
    // and 0.45 s each start before the previous one ends.
    juce::MidiMessageSequence chordAndMelody()
    {
        juce::MidiMessageSequence sequence;
        for (int note : { 48, 55, 64 })
            addNote (sequence, note, 0.0, 0.35, 0.8f);
        addNote (sequence, 72, 0.1, 0.3, 0.6f);
        addNote (sequence, 76, 0.3, 0.5, 0.7f);
        addNote (sequence, 79, 0.45, 0.6, 0.9f);
        sequence.addEvent (juce::MidiMessage::controllerEvent (1, 1, 0), 0.75); // marks the end of the render
        return sequence;
    }

    // Five notes, one every 0.12 s, each lasting 0.16 s, so every note overlaps the next by 0.04
    // s; velocity climbs 0.5, 0.6 and so on to 0.9, and the last note runs from 0.48 s to 0.64 s.
    juce::MidiMessageSequence overlappingLine()
    {
        juce::MidiMessageSequence sequence;
        const int line[] = { 60, 67, 64, 72, 62 };
        for (int i = 0; i < 5; ++i)
            addNote (sequence, line[i], 0.12 * i, 0.12 * i + 0.16, 0.5f + 0.1f * i);
        sequence.addEvent (juce::MidiMessage::controllerEvent (1, 1, 0), 0.75);
        return sequence;
    }

    std::vector<GoldenCase> goldenCases()
    {
        return {
            { "default_sound", [] (AudioPluginAudioProcessor&) {}, chordAndMelody },
            { "heavy_sound", [] (AudioPluginAudioProcessor& p) { ReferenceSounds::applyHeavy (p); ReferenceSounds::addLfoRoutes (p); },
              chordAndMelody },
            { "legato_glide", ReferenceSounds::applyLegatoGlide, overlappingLine },
        };
    }

    // A new processor per case carries no state over from an earlier case; the seed is set before
    // the sound is applied and the phrase rendered.
    juce::AudioBuffer<float> renderCase (const GoldenCase& golden)
    {
        AudioPluginAudioProcessor processor;
        processor.setRandomSeed (seed);
        golden.applySound (processor);

        OfflineRenderer::Settings settings;
        settings.sampleRate = sampleRate;
        settings.blockSize = 256;
        // No tail is added after the phrase.
        settings.tailSeconds = 0.0;
        return OfflineRenderer (processor, settings).render (golden.phrase());
    }

    juce::File referenceFile (const GoldenCase& golden)
    {
        // VELTHARI_GOLDEN_DIR is a macro from the build that names the reference directory.
        return juce::File (VELTHARI_GOLDEN_DIR).getChildFile (juce::String (golden.name) + ".wav");
    }

    std::unique_ptr<juce::AudioBuffer<float>> readReference (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        // The true flag makes the format delete the stream when no reader can be made, so a
        // missing or unreadable file just yields nullptr.
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
        if (reader == nullptr)
            return nullptr;

        auto audio = std::make_unique<juce::AudioBuffer<float>> ((int) reader->numChannels, (int) reader->lengthInSamples);
        // Reads the whole file from its first sample into the buffer, converting the stored
        // samples to float.
        reader->read (audio.get(), 0, audio->getNumSamples(), 0, true, true);
        return audio;
    }
}

class GoldenRender : public ::testing::TestWithParam<GoldenCase> {};

TEST_P (GoldenRender, MatchesTheStoredReference)
{
    const auto rendered = renderCase (GetParam());
    const auto file = referenceFile (GetParam());

    // With the variable set, the render overwrites the reference and the test is skipped, so
    // nothing is compared against the file just written.
    if (std::getenv ("VELTHARI_REGENERATE_GOLDEN") != nullptr)
    {
        juce::String error;
        ASSERT_TRUE (WavFileWriter::write (rendered, sampleRate, RenderOptions::SampleFormat::int24, file, error)) << error;
        GTEST_SKIP() << "regenerated " << file.getFullPathName();
    }

    const auto reference = readReference (file);
    ASSERT_NE (reference, nullptr) << "missing reference " << file.getFullPathName();
    // These shape checks abort the test on failure, so the loop below never indexes past the end
    // of either buffer.
    ASSERT_EQ (reference->getNumChannels(), rendered.getNumChannels());
    ASSERT_EQ (reference->getNumSamples(), rendered.getNumSamples());
    ASSERT_GT (reference->getMagnitude (0, reference->getNumSamples()), 0.01f) << "a silent reference guards nothing";

    for (int channel = 0; channel < rendered.getNumChannels(); ++channel)
    {
        float worst = 0.0f;
        int worstIndex = 0;
        for (int i = 0; i < rendered.getNumSamples(); ++i)
        {
            const float difference = std::abs (rendered.getSample (channel, i) - reference->getSample (channel, i));
            // Written as a negated comparison so that a NaN difference also becomes the worst
            // value and fails the check below.
            if (! (difference <= worst))
            {
                worst = difference;
                worstIndex = i;
            }
        }
        // One expectation per channel, naming only the sample where it differs most, rather than
        // one failure per sample.
        EXPECT_LE (worst, tolerance) << "channel " << channel << " differs most at sample " << worstIndex;
    }
}

INSTANTIATE_TEST_SUITE_P (Phrases, GoldenRender, ::testing::ValuesIn (goldenCases()),
                          CaseName());
