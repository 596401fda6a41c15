// Loads the built plug-in bundles through JUCE's own plug-in hosting, as a DAW would, and plays
// a note through them.
#include "core/AudioPluginAudioProcessor.h"
#include "support/CaseName.h"
#include "support/FiniteSamples.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    struct FormatCase
    {
        const char* name;
        std::function<std::unique_ptr<juce::AudioPluginFormat>()> createFormat;
        juce::File bundle;
        juce::String identifier;
        bool keepsHostOrder; // LV2 hosts list control ports in their own order
    };

    void PrintTo (const FormatCase& format, std::ostream* stream) { *stream << format.name; }

    juce::StringArray ownParameterNames (juce::AudioProcessor& plugin)
    {
        juce::StringArray names;
        for (auto* parameter : plugin.getParameters())
            if (parameter != plugin.getBypassParameter())
                names.add (parameter->getName (64));
        return names;
    }

    juce::StringArray expectedParameterNames()
    {
        AudioPluginAudioProcessor processor;
        return ownParameterNames (processor);
    }

    juce::StringArray sorted (juce::StringArray names)
    {
        names.sort (false);
        return names;
    }

    // The VST3 binary lies two folders below its bundle (Contents/<architecture>).
    juce::File vst3Bundle() { return juce::File (VELTHARI_VST3_BINARY_DIR).getParentDirectory().getParentDirectory(); }

    std::vector<FormatCase> formats()
    {
        return {
            { "VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); },
              vst3Bundle(), vst3Bundle().getFullPathName(), true },
            { "LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); },
              juce::File (VELTHARI_LV2_BUNDLE), VELTHARI_LV2_URI, false },
        };
    }

    std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const FormatCase& format, juce::String& error)
    {
        auto pluginFormat = format.createFormat();
        // Scan the folder that holds the bundle, as a host scans its plug-in folders.
        pluginFormat->searchPathsForPlugins (juce::FileSearchPath (format.bundle.getParentDirectory().getFullPathName()),
                                             false, false);

        juce::OwnedArray<juce::PluginDescription> types;
        pluginFormat->findAllTypesForFile (types, format.identifier);
        if (types.isEmpty())
        {
            error = "no plug-in found for " + format.identifier;
            return nullptr;
        }

        return pluginFormat->createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    }

    float renderNote (juce::AudioPluginInstance& plugin, bool& allFinite)
    {
        plugin.setPlayConfigDetails (0, 2, sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (juce::jmax (2, plugin.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;
        float peak = 0.0f;
        allFinite = true;

        for (int block = 0; block < 40; ++block)
        {
            midi.clear();
            if (block == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.9f), 0);
            if (block == 20)
                midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);

            buffer.clear();
            plugin.processBlock (buffer, midi);

            allFinite = allFinite && allSamplesFinite (buffer);
            peak = juce::jmax (peak, buffer.getMagnitude (0, blockSize));
        }

        plugin.releaseResources();
        return peak;
    }
}

class PluginHosting : public ::testing::TestWithParam<FormatCase> {};

TEST_P (PluginHosting, LoadsWithAllParametersAndPlaysANote)
{
    juce::String error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;

    EXPECT_EQ (plugin->getName(), "Velthari");
    EXPECT_TRUE (plugin->acceptsMidi());
    // Both wrappers add the host's bypass switch to the synthesiser's own parameters.
    const auto names = ownParameterNames (*plugin);
    EXPECT_EQ (names.size(), 298);
    EXPECT_EQ (sorted (names), sorted (expectedParameterNames()));
    if (GetParam().keepsHostOrder)
    {
        EXPECT_EQ (names, expectedParameterNames());
    }

    bool allFinite = false;
    const float peak = renderNote (*plugin, allFinite);

    EXPECT_TRUE (allFinite);
    EXPECT_GT (peak, 0.01f) << "the note produced no sound";
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginHosting, ::testing::ValuesIn (formats()),
                          CaseName());

// A host may leave any parameter anywhere in its normalised range, toggles and choices included
// (automation curves do). Restoring a state must put every parameter back exactly on the value
// the state holds: a toggle stored as "on" reads 1 afterwards, not the 0.52 the host had set.
TEST (PluginHostingState, RestoringAStateReturnsEveryParameterToItsStoredValue)
{
    juce::String error;
    auto plugin = loadPlugin (formats().front(), error);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_STREQ (formats().front().name, "VST3");

    // The plug-in's own parameters, in the same host order, for their steps and ranges.
    AudioPluginAudioProcessor reference;
    const auto& own = reference.getParameters();
    const auto& hosted = plugin->getParameters();
    ASSERT_GE (hosted.size(), own.size());

    const auto isStepped = [&] (int i)
    {
        return dynamic_cast<juce::AudioParameterBool*> (own[i]) != nullptr
               || dynamic_cast<juce::AudioParameterChoice*> (own[i]) != nullptr;
    };
    const auto onItsStep = [&] (int i, float normalised)
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (own[i]);
        return ranged->convertTo0to1 (ranged->convertFrom0to1 (normalised));
    };

    juce::Random random (20240517);
    std::vector<float> stored;
    for (int i = 0; i < own.size(); ++i)
    {
        hosted[i]->setValue (random.nextFloat());
        stored.push_back (onItsStep (i, hosted[i]->getValue()));
    }

    juce::MemoryBlock state;
    plugin->getStateInformation (state);

    int steppedLeftBetweenTheirSteps = 0;
    for (int i = 0; i < own.size(); ++i)
    {
        const float other = random.nextFloat();
        hosted[i]->setValue (other);
        if (isStepped (i) && onItsStep (i, other) == stored[(size_t) i] && other != stored[(size_t) i])
            ++steppedLeftBetweenTheirSteps;
    }
    ASSERT_GT (steppedLeftBetweenTheirSteps, 0) << "the case that used to stay where the host put it";

    plugin->setStateInformation (state.getData(), (int) state.getSize());

    for (int i = 0; i < own.size(); ++i)
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (own[i])->getParameterID();
        if (isStepped (i))
            EXPECT_EQ (hosted[i]->getValue(), stored[(size_t) i]) << id;
        else
            EXPECT_NEAR (hosted[i]->getValue(), stored[(size_t) i], 1.0e-6f) << id;
    }
}

namespace
{
    // Hands a ".vstpreset" file to the hosted plug-in, as a host's preset browser does.
    bool loadVst3Preset (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& presetFile)
    {
        struct PresetLoader : juce::ExtensionsVisitor
        {
            explicit PresetLoader (const juce::MemoryBlock& file) : data (file) {}
            void visitVST3Client (const VST3Client& client) override { loaded = client.setPreset (data); }
            const juce::MemoryBlock& data;
            bool loaded = false;
        };

        PresetLoader loader (presetFile);
        plugin.getExtensions (loader);
        return loader.loaded;
    }
}

// The factory library as VST3 preset files: loading one into the hosted plug-in, as a host's
// preset browser does, gives every parameter the value the preset file gives a fresh processor.
TEST (PluginHostingVst3Presets, EveryFactoryPresetFileLoadsItsSound)
{
    juce::String error;
    auto plugin = loadPlugin (formats().front(), error);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_STREQ (formats().front().name, "VST3");

    const juce::File factory (VELTHARI_FACTORY_PRESETS_DIR), vst3Presets (VELTHARI_VST3_PRESETS_DIR);
    const auto presetFiles = factory.findChildFiles (juce::File::findFiles, true, "*.preset");
    ASSERT_FALSE (presetFiles.isEmpty());
    EXPECT_EQ (vst3Presets.findChildFiles (juce::File::findFiles, true, "*.vstpreset").size(), presetFiles.size());

    for (const auto& presetFile : presetFiles)
    {
        const auto label = presetFile.withFileExtension ({}).getRelativePathFrom (factory);
        juce::MemoryBlock vst3Preset;
        ASSERT_TRUE (vst3Presets.getChildFile (label + ".vstpreset").loadFileAsData (vst3Preset)) << label;
        ASSERT_TRUE (loadVst3Preset (*plugin, vst3Preset)) << label;

        AudioPluginAudioProcessor reference;
        ASSERT_TRUE (reference.getPresetManager().loadPreset (presetFile)) << label;
        const auto& own = reference.getParameters();
        for (int i = 0; i < own.size(); ++i)
            EXPECT_NEAR (plugin->getParameters()[i]->getValue(), own[i]->getValue(), 1.0e-6f)
                << label << " " << own[i]->getName (64);
    }
}
