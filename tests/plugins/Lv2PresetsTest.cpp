// The factory library as LV2 host presets, through lilv: every sound is listed by
// "Category/Name", and choosing one plays what velthari-render plays for the preset file.
#include "plugins/Lv2Bundle.h"
#include "support/CaseName.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
    // Builds one "Category/Name" label per .preset file found anywhere below the factory folder by
    // dropping the extension from its relative path, then sorts case-sensitively so the list can
    // be compared with the host's list whatever order either was found in.
    juce::StringArray factoryLabels()
    {
        const juce::File factory (VELTHARI_FACTORY_PRESETS_DIR);
        juce::StringArray labels;
        for (const auto& file : factory.findChildFiles (juce::File::findFiles, true, "*.preset"))
            labels.add (file.withFileExtension ({}).getRelativePathFrom (factory));
        labels.sort (false);
        return labels;
    }

    // A few notes that start after the sound has settled from the default to the preset.
    juce::MidiMessageSequence phrase()
    {
        juce::MidiMessageSequence notes;
        // Notes start at 0.25, 0.5 and 0.75 s and each is held 0.45 s, so the last one is released
        // at 1.2 s.
        const std::pair<int, double> starts[] { { 48, 0.25 }, { 55, 0.5 }, { 60, 0.75 } };
        for (const auto& [note, seconds] : starts)
        {
            notes.addEvent (juce::MidiMessage::noteOn (1, note, 0.8f), seconds);
            notes.addEvent (juce::MidiMessage::noteOff (1, note), seconds + 0.45);
        }
        // Links each note-on to its note-off.
        notes.updateMatchedPairs();
        return notes;
    }

    void writeMidiFile (const juce::MidiMessageSequence& seconds, const juce::File& file)
    {
        // At 120 BPM two quarter notes pass each second, so 960 ticks per quarter gives 1920 ticks
        // per second; the note at 0.25 s lands on tick 480.
        constexpr int ticksPerSecond = 2 * 960; // 120 BPM, the tempo a file without one plays at
        juce::MidiMessageSequence ticks;
        for (const auto* event : seconds)
            ticks.addEvent (juce::MidiMessage (event->message, event->message.getTimeStamp() * ticksPerSecond));

        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (960);
        midi.addTrack (ticks);
        juce::FileOutputStream stream (file);
        midi.writeTo (stream, 0);
    }

    juce::AudioBuffer<float> renderWithVelthariRender (const juce::File& preset, const juce::File& folder)
    {
        const auto midiFile = folder.getChildFile ("phrase.mid");
        const auto wavFile = folder.getChildFile ("render.wav");
        writeMidiFile (phrase(), midiFile);

        juce::ChildProcess render;
        const juce::StringArray command { VELTHARI_RENDER_BINARY, "-o", wavFile.getFullPathName(),
                                          "--preset", preset.getFullPathName(), "--midi", midiFile.getFullPathName(),
                                          "--sample-rate", "48000", "--block-size", "512", "--tail", "1",
                                          "--format", "32f", "--quiet" };
        // Failing to start, running past the 120 s wait, or a non-zero exit code all give an empty
        // buffer, which the test reports through its two-channel assertion.
        if (! render.start (command) || ! render.waitForProcessToFinish (120000) || render.getExitCode() != 0)
            return {};

        juce::WavAudioFormat wav;
        // The reader is given ownership of the input stream, so the stream is freed along with it.
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (wavFile), true));
        if (reader == nullptr)
            return {};
        // The buffer takes the channel count and length of the rendered file, so the host later
        // renders exactly that many samples.
        juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    }

    // Plays the phrase through the hosted plug-in block by block, as velthari-render does.
    juce::AudioBuffer<float> renderThroughHost (LilvHost& lv2, int numSamples)
    {
        const auto notes = phrase();
        juce::AudioBuffer<float> audio (2, numSamples), block (2, Lv2Bundle::blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start < numSamples; start += Lv2Bundle::blockSize)
        {
            // Every block is full-sized except possibly the last, which holds the remaining
            // numSamples - start samples.
            const int length = juce::jmin (Lv2Bundle::blockSize, numSamples - start);
            midi.clear();
            for (const auto* event : notes)
            {
                // Seconds are converted to the nearest sample index; an event is placed only in
                // the block that contains it, at an offset from that block's start, and events at
                // or past numSamples are never sent.
                const auto position = (int) std::llround (event->message.getTimeStamp() * Lv2Bundle::sampleRate);
                if (position >= start && position < start + length)
                    midi.addEvent (event->message, position - start);
            }
            lv2.run (midi, block, length);
            // Only the first length samples of the reused block are copied, so a short last block
            // leaves nothing stale in the output.
            for (int channel = 0; channel < 2; ++channel)
                audio.copyFrom (channel, start, block, channel, 0, length);
        }
        return audio;
    }

    // Walks a's channels and samples, so b must be at least as large; the test gives both the same
    // length and two channels.
    float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        float largest = 0.0f;
        for (int channel = 0; channel < a.getNumChannels(); ++channel)
            for (int i = 0; i < a.getNumSamples(); ++i)
                largest = juce::jmax (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
        return largest;
    }
}

TEST (Lv2Presets, ListsEveryFactorySoundByCategoryAndName)
{
    auto lv2 = Lv2Bundle::host();
    ASSERT_TRUE (lv2->isRunning());

    // Sorting makes the comparison depend only on which labels exist, not on the order the host
    // reports them.
    auto labels = lv2->presetLabels();
    labels.sort (false);
    EXPECT_EQ (labels, factoryLabels()) << "the nameless preset of the single program must not be listed either";
}

struct PresetCase
{
    const char* name;
    const char* label;
};

// Lets gtest print a case by its label in failure messages.
void PrintTo (const PresetCase& preset, std::ostream* stream) { *stream << preset.label; }

class Lv2PresetSound : public ::testing::TestWithParam<PresetCase> {};

TEST_P (Lv2PresetSound, PlaysWhatVelthariRenderPlaysForThePresetFile)
{
    // The temporary file only supplies a unique path; a directory is created there and removed
    // once velthari-render has finished.
    const juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE (folder.createDirectory());

    const auto expected = renderWithVelthariRender (Lv2Bundle::factoryPreset (GetParam().label), folder);
    folder.deleteRecursively();
    ASSERT_EQ (expected.getNumChannels(), 2) << "velthari-render failed";
    // A near-silent reference would make the comparison below pass trivially, so at least 0.01
    // peak is required.
    ASSERT_GT (expected.getMagnitude (0, expected.getNumSamples()), 0.01f) << "the phrase made no sound";

    auto lv2 = Lv2Bundle::host();
    ASSERT_TRUE (lv2->isRunning());
    // The preset must be applied before rendering, so the host plays the same phrase from the
    // preset's settings.
    ASSERT_TRUE (lv2->applyPreset (GetParam().label));

    const auto played = renderThroughHost (*lv2, expected.getNumSamples());
    EXPECT_LT (largestDifference (played, expected), 1.0e-5f);
}

// Sounds without noise or random LFO waves, whose seeds differ between instances.
INSTANTIATE_TEST_SUITE_P (FactorySounds, Lv2PresetSound,
                          ::testing::Values (PresetCase { "Wobble", "Bass/Wobble" },
                                             PresetCase { "SawLead", "Lead/Saw Lead" },
                                             PresetCase { "ElectricPiano", "Keys/Electric Piano" }),
                          CaseName());
