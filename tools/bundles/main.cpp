// velthari-bundle-extras: what the plug-in bundles carry beyond what the framework generates.
//
//   velthari-bundle-extras lv2 BUNDLE_FOLDER
//       rewrites the choice and switch descriptions of the LV2 bundle's dsp.ttl
#include "Lv2ParameterDescriptions.h"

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
}

int main (int argc, char** argv)
{
    const juce::String format = argc == 3 ? argv[1] : "";
    if (format != "lv2")
        return fail ("usage: velthari-bundle-extras lv2 BUNDLE_FOLDER");

    juce::ScopedJuceInitialiser_GUI juce;
    juce::String error;
    return rewriteParameterDescriptions (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]), error) ? 0 : fail (error);
}
