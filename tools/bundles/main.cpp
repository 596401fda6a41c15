// velthari-bundle-extras: what the plug-in bundles carry beyond what the framework generates.
//
//   velthari-bundle-extras lv2 BUNDLE_FOLDER FACTORY_FOLDER
//       rewrites the choice and switch descriptions of the LV2 bundle's dsp.ttl and replaces
//       its presets with the factory library
//   velthari-bundle-extras vst3 OUTPUT_FOLDER FACTORY_FOLDER
//       writes the factory library as OUTPUT_FOLDER/Category/Name.vstpreset
//
// Every preset carries the state block a fresh processor holds after loading the preset file.
#include "FactoryPresetStates.h"
#include "Lv2ParameterDescriptions.h"
#include "Lv2PresetBundle.h"
#include "Vst3PresetFile.h"

#include "core/AudioPluginAudioProcessor.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
    int fail (const juce::String& message)
    {
        std::cerr << "velthari-bundle-extras: " << message << std::endl;
        return 1;
    }

    bool rewriteParameterDescriptions (const juce::File& bundle, juce::String& error)
    {
        const auto dspTtl = bundle.getChildFile ("dsp.ttl");
        AudioPluginAudioProcessor processor;
        const auto rewritten = Lv2ParameterDescriptions (processor).rewrite (dspTtl.loadFileAsString(), error);
        if (! rewritten)
            return false;
        if (! dspTtl.replaceWithText (*rewritten))
        {
            error = "cannot write " + dspTtl.getFullPathName();
            return false;
        }
        return true;
    }

    bool writeVst3Presets (const juce::File& folder, const std::vector<FactoryPresetStates::Entry>& presets,
                           juce::String& error)
    {
        // Presets renamed or removed from the library leave the folder too.
        for (const auto& stale : folder.findChildFiles (juce::File::findFiles, true, "*.vstpreset"))
            stale.deleteFile();

        for (const auto& preset : presets)
        {
            const auto file = folder.getChildFile (preset.category).getChildFile (preset.name + ".vstpreset");
            const auto data = Vst3PresetFile::create (preset.state);
            if (! file.getParentDirectory().createDirectory() || ! file.replaceWithData (data.getData(), data.getSize()))
            {
                error = "cannot write " + file.getFullPathName();
                return false;
            }
        }
        return true;
    }

    int run (const juce::String& format, const juce::File& target, const juce::File& factoryFolder)
    {
        juce::String error;
        const auto presets = FactoryPresetStates::read (factoryFolder, error);
        if (presets.empty())
            return fail (error);

        const bool written = format == "lv2"
                                 ? rewriteParameterDescriptions (target, error) && Lv2PresetBundle (target).write (presets, error)
                                 : writeVst3Presets (target, presets, error);
        return written ? 0 : fail (error);
    }
}

int main (int argc, char** argv)
{
    const juce::String format = argc == 4 ? argv[1] : "";
    if (format != "lv2" && format != "vst3")
        return fail ("usage: velthari-bundle-extras lv2|vst3 TARGET_FOLDER FACTORY_FOLDER");

    juce::ScopedJuceInitialiser_GUI juce;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    return run (format, cwd.getChildFile (argv[2]), cwd.getChildFile (argv[3]));
}
