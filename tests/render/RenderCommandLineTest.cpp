// Runs the real velthari-render program and checks what it writes and how it fails.
#include "CategoryPhrases.h"
#include "SoundAudition.h"
#include "core/AudioPluginAudioProcessor.h"
#include "support/CaseName.h"
#include "support/FiniteSamples.h"
#include "support/ParameterAccess.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
    // exitCode stays -1 when the program could not be started, because runRender then returns a
    // default Result with empty output.
    struct Result
    {
        int exitCode = -1;
        juce::String output;
    };

    // Tests pass relative names such as "demo.wav" or "tempo.mid", so the working directory is
    // switched to workingDirectory only while the child is started, and the previous directory is
    // restored straight after.
    Result runRender (const juce::StringArray& arguments, const juce::File& workingDirectory)
    {
        juce::StringArray command { VELTHARI_RENDER_BINARY };
        command.addArray (arguments);

        const auto previous = juce::File::getCurrentWorkingDirectory();
        workingDirectory.setAsCurrentWorkingDirectory();
        juce::ChildProcess process;
        // Both streams are captured, so the error lines checked by RenderBadInput reach output
        // whichever stream the program writes them to.
        const bool started = process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
        previous.setAsCurrentWorkingDirectory();
        if (! started)
            return {};

        Result result;
        // Output is read to its end first, then the wait of up to 60000 ms gives the process time
        // to exit before its exit code is read.
        result.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        result.exitCode = (int) process.getExitCode();
        return result;
    }

    // A type-1 MIDI file with a tempo track: 120 BPM, then 60 BPM from beat 4.
    void writeTempoMapMidi (const juce::File& file)
    {
        // Times are in ticks at 96 per quarter note, so 4 * 96 is beat 4; 500000 and 1000000
        // microseconds per quarter note are 120 and 60 BPM.
        juce::MidiMessageSequence tempo, notes;
        tempo.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);
        tempo.addEvent (juce::MidiMessage::tempoMetaEvent (1000000), 4 * 96);
        notes.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
        notes.addEvent (juce::MidiMessage::noteOff (1, 60), 5 * 96); // 2 s + 1 s = 3 s

        juce::MidiFile midi;
        midi.setTicksPerQuarterNote (96);
        midi.addTrack (tempo);
        midi.addTrack (notes);
        juce::FileOutputStream stream (file);
        // The 1 asks writeTo for a type-1 file, which keeps the tempo and note sequences as
        // separate tracks.
        midi.writeTo (stream, 1);
    }

    struct WavInfo
    {
        double sampleRate = 0;
        int bits = 0;
        juce::int64 length = 0;
        int channels = 0;
    };

    juce::AudioBuffer<float> readWav (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        // With the second argument true the FileInputStream is deleted if the file cannot be read
        // as WAV; the empty buffer returned then fails the sample-count checks.
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
        if (reader == nullptr)
            return {};
        juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    }

    // Compares the bytes of every sample, with no tolerance, because renders with the same
    // settings and seed are expected to match to the bit; a different channel or sample count
    // counts as different.
    bool sameAudio (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;
        for (int c = 0; c < a.getNumChannels(); ++c)
            if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
                return false;
        return true;
    }

    // Returns a zeroed WavInfo when the file is missing or unreadable, so the expectations on
    // bits, rate and length fail instead of crashing.
    WavInfo readWavInfo (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
        if (reader == nullptr)
            return {};
        return { reader->sampleRate, (int) reader->bitsPerSample, reader->lengthInSamples, (int) reader->numChannels };
    }
}

// The TemporaryFile only supplies an unused path; folderName is declared before folder because
// folder's initialiser reads it. SetUp creates the folder and TearDown removes it with everything
// inside.
class RenderCommandLine : public ::testing::Test
{
protected:
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();

    void SetUp() override { folder.createDirectory(); }
    void TearDown() override { folder.deleteRecursively(); }

    // Lists only plain files directly inside the folder, so the bad-input tests can check that
    // nothing was written.
    juce::StringArray filesInFolder() const
    {
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
            names.add (entry.getFile().getFileName());
        return names;
    }
};

TEST_F (RenderCommandLine, WritesTheRequestedSampleFormatAndRate)
{
    struct Case { const char* format; int bits; };
    for (const auto& c : { Case { "16", 16 }, Case { "24", 24 }, Case { "32f", 32 } })
    {
        const auto output = folder.getChildFile (juce::String ("out") + c.format + ".wav");
        // The output path is absolute, so the file is found wherever the program resolves paths.
        const auto result = runRender ({ "--quiet", "--tail", "0.2", "--sample-rate", "44100", "--format", c.format,
                                         "-o", output.getFullPathName() }, folder);
        ASSERT_EQ (result.exitCode, 0) << result.output;

        const auto info = readWavInfo (output);
        EXPECT_EQ (info.bits, c.bits) << c.format;
        EXPECT_EQ (info.sampleRate, 44100.0);
        EXPECT_EQ (info.channels, 2);
        // 8 * 44100 = 352800 samples, eight seconds at the requested rate.
        EXPECT_GT (info.length, (juce::int64) (8 * 44100)) << "the demo phrase lasts several bars";
    }
}

TEST_F (RenderCommandLine, DemoPhraseIsAudibleAndUnclipped)
{
    const auto result = runRender ({ "--quiet", "--format", "32f", "-o", "demo.wav" }, folder);
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto audio = readWav (folder.getChildFile ("demo.wav"));
    // No --sample-rate is given, so the default rate is expected to be 48 kHz: 8 * 48000 = 384000
    // samples.
    ASSERT_GT (audio.getNumSamples(), 8 * 48000);
    EXPECT_TRUE (allSamplesFinite (audio));
    EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.1f);
    // A 32-bit float file can hold values above 1.0, so a peak below 1.0 shows that no sample
    // reached full scale.
    EXPECT_LT (audio.getMagnitude (0, audio.getNumSamples()), 1.0f);
    // The release tail dies away before the end: the last tenth of a second is near silence.
    EXPECT_LT (audio.getMagnitude (audio.getNumSamples() - 4800, 4800), 1.0e-3f);
}

TEST_F (RenderCommandLine, SeedMakesNoiseAndRandomWavesRepeatable)
{
    // All three renders share these arguments and the same tail, so only the --seed value differs
    // between them.
    const juce::StringArray noisySound { "--quiet", "--format", "32f", "--tail", "0.5", "--set", "E1_NOISE_VOL=-12",
                                         "--set", "LFO1_WAVE=4", "--set", "LFO1_RATE_HZ=8" };
    const auto render = [&] (const char* seed, const char* name)
    {
        auto arguments = noisySound;
        arguments.addArray ({ "--seed", seed, "-o", name });
        // EXPECT and not ASSERT, because gtest's ASSERT macros only work in functions returning
        // void and this lambda returns a buffer.
        EXPECT_EQ (runRender (arguments, folder).exitCode, 0);
        return readWav (folder.getChildFile (name));
    };

    const auto first = render ("42", "a.wav");
    const auto again = render ("42", "b.wav");
    const auto other = render ("43", "c.wav");

    ASSERT_GT (first.getNumSamples(), 0);
    EXPECT_TRUE (sameAudio (first, again));
    EXPECT_FALSE (sameAudio (first, other));
}

TEST_F (RenderCommandLine, StateAndPresetFilesGiveTheSameSoundAsSettingTheParameters)
{
    // Sets E1_O1_WAVE to a plain value of 2 in an in-process processor, then saves that state both
    // as raw state bytes and as a preset named "Saw".
    AudioPluginAudioProcessor source;
    setPlainParameter (source.parameters, "E1_O1_WAVE", 2.0f);
    juce::MemoryBlock state;
    source.getStateInformation (state);
    ASSERT_TRUE (folder.getChildFile ("saw.state").replaceWithData (state.getData(), state.getSize()));
    ASSERT_TRUE (source.getPresetManager().savePreset ("Saw", {}));
    // The preset lands in the PresetManager's folder rather than the temporary folder, so it is
    // passed by full path.
    const auto preset = PresetManager::getPresetFolder().getChildFile ("Saw.preset");
    ASSERT_TRUE (preset.existsAsFile());

    const juce::StringArray common { "--quiet", "--format", "32f", "--tail", "0.5", "--seed", "9" };
    const auto render = [&] (juce::StringArray extra, const char* name)
    {
        auto arguments = common;
        arguments.addArray (extra);
        arguments.addArray ({ "-o", name });
        const auto result = runRender (arguments, folder);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        return readWav (folder.getChildFile (name));
    };

    const auto bySetting = render ({ "--set", "E1_O1_WAVE=2" }, "set.wav");
    const auto byState = render ({ "--state", "saw.state" }, "state.wav");
    const auto byPreset = render ({ "--preset", preset.getFullPathName() }, "preset.wav");
    // The default render must differ, which shows that E1_O1_WAVE=2 changes the sound, so the
    // three matching renders are not equal just because nothing took effect.
    const auto plain = render ({}, "plain.wav");

    ASSERT_GT (bySetting.getNumSamples(), 0);
    EXPECT_TRUE (sameAudio (bySetting, byState));
    EXPECT_TRUE (sameAudio (bySetting, byPreset));
    EXPECT_FALSE (sameAudio (bySetting, plain));
}

TEST_F (RenderCommandLine, VaryingBlockSizesStillRenderTheWholePhrase)
{
    // --block-sizes-random with seed 3 makes the processing blocks vary around 300 samples; the
    // checks only ask for the full length, finite samples and audible output.
    const auto result = runRender ({ "--quiet", "--format", "32f", "--block-size", "300", "--block-sizes-random",
                                     "--seed", "3", "-o", "random.wav" }, folder);
    ASSERT_EQ (result.exitCode, 0) << result.output;

    const auto audio = readWav (folder.getChildFile ("random.wav"));
    EXPECT_GT (audio.getNumSamples(), 8 * 48000);
    EXPECT_TRUE (allSamplesFinite (audio));
    EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.1f);
}

TEST_F (RenderCommandLine, MidiFileTempoMapSetsTheLength)
{
    const auto midi = folder.getChildFile ("tempo.mid");
    writeTempoMapMidi (midi);
    const auto output = folder.getChildFile ("tempo.wav");

    // --tail 0 makes the file end at the last note-off, so its length measures the tempo map
    // alone.
    const auto result = runRender ({ "--quiet", "--midi", "tempo.mid", "--tail", "0", "-o", "tempo.wav" }, folder);

    ASSERT_EQ (result.exitCode, 0) << result.output;
    // The note-off falls at 3 s (4 beats at 120 BPM, one at 60 BPM); nothing is rendered after it.
    EXPECT_NEAR ((double) readWavInfo (output).length, 3.0 * 48000.0, 512.0);
}

TEST_F (RenderCommandLine, APresetCategoryPlaysThePhraseThatSuitsIt)
{
    // Returns the whole file as bytes, header included, so equal results mean identical files.
    const auto render = [this] (const char* phrase, const char* name)
    {
        const auto result = runRender ({ "--quiet", "--seed", "3", "--tail", "0", "--phrase", phrase, "-o", name }, folder);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        juce::MemoryBlock bytes;
        folder.getChildFile (name).loadFileAsData (bytes);
        return bytes;
    };

    // A category name, here "Bass", must select the same phrase as the phrase name "bass", while
    // "melody" must give a different file.
    const auto byCategory = render ("Bass", "category.wav");
    EXPECT_EQ (byCategory, render ("bass", "phrase.wav"));
    EXPECT_NE (byCategory, render ("melody", "melody.wav"));

    // The expected length comes from the bass phrase itself: its last note-off in seconds times
    // 48000, since --tail 0 adds nothing after it.
    const auto lastNoteOff = SoundAudition::lastNoteOffSeconds (*CategoryPhrases::create ("bass"));
    EXPECT_NEAR ((double) readWavInfo (folder.getChildFile ("category.wav")).length, lastNoteOff * 48000.0, 512.0);
}

TEST_F (RenderCommandLine, ListsEveryParameterOnce)
{
    const auto result = runRender ({ "--list-params" }, folder);

    ASSERT_EQ (result.exitCode, 0);
    juce::StringArray lines;
    lines.addLines (result.output.trim());
    // These pin the count and order of parameters, so adding or moving one means updating 298 and
    // the indices 0, 63 and 297; trim drops the final newline so no empty last line is counted.
    EXPECT_EQ (lines.size(), 298);
    EXPECT_TRUE (lines[0].contains ("E1_ON"));
    EXPECT_TRUE (lines[297].contains ("MODENV2_R"));
    EXPECT_TRUE (lines[63].contains ("F1_CUTOFF") && lines[63].contains ("20 .. 20000"));
}

// name labels the case in test output, arguments are the command line after the binary path, and
// expectedMessage is a piece of text the single error line must contain.
struct BadInputCase
{
    const char* name;
    std::vector<const char*> arguments;
    const char* expectedMessage;
};

// Makes gtest print a case by its name rather than by the raw bytes of the struct.
void PrintTo (const BadInputCase& badInput, std::ostream* stream) { *stream << badInput.name; }

// Each case gets the fixture's fresh temporary folder.
class RenderBadInput : public RenderCommandLine, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P (RenderBadInput, FailsWithOneLineAndLeavesNoFile)
{
    // Four fixture files are written before every case, so the final count of 4 shows the program
    // created nothing, not even a partial out.wav.
    folder.getChildFile ("notmidi.mid").replaceWithText ("this is not a MIDI file");
    folder.getChildFile ("broken.preset").replaceWithText ("<parameters><PARAM id=");
    folder.getChildFile ("broken.state").replaceWithText ("VC2! garbage");
    folder.getChildFile ("empty.mid").create();

    juce::StringArray arguments;
    for (const auto* argument : GetParam().arguments)
        arguments.add (argument);

    const auto result = runRender (arguments, folder);

    EXPECT_NE (result.exitCode, 0);
    // Every failure must be a single line starting with the program name and containing the
    // expected text.
    const auto message = result.output.trim();
    EXPECT_TRUE (message.startsWith ("velthari-render: ")) << message;
    EXPECT_TRUE (message.contains (GetParam().expectedMessage)) << message;
    EXPECT_FALSE (message.containsChar ('\n')) << message;
    EXPECT_FALSE (filesInFolder().contains ("out.wav"));
    EXPECT_EQ (filesInFolder().size(), 4) << filesInFolder().joinIntoString (", ");
}

// PresetAndState and PhraseAndMidi pass broken or non-MIDI files yet expect the conflict message,
// so the conflicting options must be rejected before either file is read. EmptyMidiFile expects
// the same message as NotAMidiFile, and CaseName() is the name generator for each case's test
// name.
INSTANTIATE_TEST_SUITE_P (
    Cases, RenderBadInput,
    ::testing::Values (
        BadInputCase { "MissingOutput", { "--quiet" }, "no output file" },
        BadInputCase { "UnknownOption", { "--frobnicate", "-o", "out.wav" }, "unknown option '--frobnicate'" },
        BadInputCase { "OptionWithoutValue", { "-o", "out.wav", "--midi" }, "option --midi needs a value" },
        BadInputCase { "MissingMidiFile", { "--midi", "nothere.mid", "-o", "out.wav" }, "MIDI file not found" },
        BadInputCase { "NotAMidiFile", { "--midi", "notmidi.mid", "-o", "out.wav" }, "not a MIDI file" },
        BadInputCase { "EmptyMidiFile", { "--midi", "empty.mid", "-o", "out.wav" }, "not a MIDI file" },
        BadInputCase { "MissingPreset", { "--preset", "nothere.preset", "-o", "out.wav" }, "preset file not found" },
        BadInputCase { "CorruptPreset", { "--preset", "broken.preset", "-o", "out.wav" }, "not a valid preset file" },
        BadInputCase { "CorruptState", { "--state", "broken.state", "-o", "out.wav" }, "not a valid state file" },
        BadInputCase { "MissingState", { "--state", "nothere.state", "-o", "out.wav" }, "cannot read state file" },
        BadInputCase { "PresetAndState", { "--preset", "broken.preset", "--state", "broken.state", "-o", "out.wav" },
                       "either --preset or --state" },
        BadInputCase { "UnknownParameter", { "--set", "F9_CUTOFF=100", "-o", "out.wav" }, "unknown parameter 'F9_CUTOFF'" },
        BadInputCase { "ParameterOutOfRange", { "--set", "F1_RES=30", "-o", "out.wav" }, "out of range for F1_RES" },
        BadInputCase { "ParameterNotANumber", { "--set", "F1_RES=loud", "-o", "out.wav" }, "bad number 'loud'" },
        BadInputCase { "ParameterNaN", { "--set", "F1_RES=nan", "-o", "out.wav" }, "bad number 'nan'" },
        BadInputCase { "SettingWithoutEquals", { "--set", "F1_RES", "-o", "out.wav" }, "--set expects ID=VALUE" },
        BadInputCase { "BadSampleRate", { "--sample-rate", "fast", "-o", "out.wav" }, "bad number 'fast'" },
        BadInputCase { "SampleRateOutOfRange", { "--sample-rate", "100", "-o", "out.wav" }, "out of range" },
        BadInputCase { "FractionalBlockSize", { "--block-size", "31.5", "-o", "out.wav" }, "whole number" },
        BadInputCase { "BadFormat", { "--format", "8", "-o", "out.wav" }, "unknown --format '8'" },
        BadInputCase { "BadSeed", { "--seed", "1e3", "-o", "out.wav" }, "bad number '1e3' for --seed" },
        BadInputCase { "UnknownPhrase", { "--phrase", "waltz", "-o", "out.wav" }, "unknown --phrase 'waltz'" },
        BadInputCase { "PhraseAndMidi", { "--phrase", "bass", "--midi", "notmidi.mid", "-o", "out.wav" },
                       "either --midi or --phrase" },
        BadInputCase { "OutputFolderMissing", { "-o", "no/such/folder/out.wav", "--tail", "0" }, "output folder does not exist" }),
    CaseName());
