// velthari-factory: turns the factory sound designs into levelled ".preset" files.
//
//   velthari-factory DESIGNS.txt OUTPUT_FOLDER
//
// Each design is applied to a fresh processor; both engine volumes (and the noise volumes, so
// the blend stays as designed) are then moved by the same number of decibels until the sound's
// loudness on its category phrase is the library's target, with its peak kept below the
// ceiling. The preset is written to OUTPUT_FOLDER/Category/Name.preset, and a README table row
// per sound is printed.
#include "CategoryPhrases.h"
#include "FactoryDesign.h"
#include "ParameterSettings.h"
#include "SoundAudition.h"

#include "core/AudioPluginAudioProcessor.h"
#include "core/SoundState.h"
#include "parameters/ParameterIds.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <iostream>

namespace
{
    constexpr float targetLoudness = -20.0f; // dBFS RMS while notes sound
    constexpr float peakCeiling = -1.5f;     // dBFS, leaves room below the -0.3 dBFS limit
    constexpr float silentLevel = -70.0f;    // a volume at or below this is off

    juce::StringArray levelledVolumes()
    {
        juce::StringArray ids;
        for (int e = 0; e < ParameterIds::numEngines; ++e)
        {
            ids.add (ParameterIds::engine (e) + ParameterIds::EngineSuffix::volume);
            ids.add (ParameterIds::engine (e) + ParameterIds::EngineSuffix::noiseVolume);
        }
        return ids;
    }

    juce::RangedAudioParameter& parameter (AudioPluginAudioProcessor& processor, const juce::String& id)
    {
        return *processor.parameters.getParameter (id);
    }

    // Moves every audible level by the same amount, within each parameter's range.
    void shiftLevels (AudioPluginAudioProcessor& processor, float decibels)
    {
        for (const auto& id : levelledVolumes())
        {
            auto& level = parameter (processor, id);
            const float current = level.convertFrom0to1 (level.getValue());
            if (current <= silentLevel && id.contains (ParameterIds::EngineSuffix::noiseVolume))
                continue;
            const auto& range = level.getNormalisableRange();
            level.setValueNotifyingHost (level.convertTo0to1 (juce::jlimit (range.start, range.end, current + decibels)));
        }
    }

    bool applyDesign (AudioPluginAudioProcessor& processor, const FactoryDesign& design, juce::String& error)
    {
        processor.modMatrix.fromValueTree (juce::ValueTree (ModMatrix::routesType));
        for (const auto& [id, value] : design.settings)
            if (! ParameterSettings::apply (processor, id, value, error))
                return false;

        for (const auto& route : design.routes)
        {
            if (processor.parameters.getParameter (route.destination) == nullptr)
            {
                error = "unknown route destination " + route.destination;
                return false;
            }
            processor.modMatrix.addRoute (route.source, route.destination, route.depth);
        }
        return true;
    }

    struct Measure
    {
        float loudness, peak;
    };

    // A fresh processor for every measurement: effect tails and LFO phases left over from an
    // earlier render would change the result.
    Measure measure (const FactoryDesign& design, float levelShift, const juce::MidiMessageSequence& phrase)
    {
        AudioPluginAudioProcessor processor;
        juce::String error;
        applyDesign (processor, design, error);
        shiftLevels (processor, levelShift);
        processor.setRandomSeed (1);
        const auto audio = SoundAudition::render (processor, phrase);
        return { SoundAudition::phraseLoudness (audio, phrase), SoundAudition::peakDecibels (audio) };
    }

    // The level shift that brings the sound to the target loudness with its peak below the
    // ceiling. A few rounds suffice: the sound is nearly linear in its levels except where it distorts.
    float findLevelShift (const FactoryDesign& design, const juce::MidiMessageSequence& phrase, Measure& result)
    {
        float shift = 0.0f;
        result = measure (design, shift, phrase);
        for (int round = 0; round < 8; ++round)
        {
            const float correction = juce::jmin (targetLoudness - result.loudness, peakCeiling - result.peak);
            if (std::abs (correction) < 0.25f)
                break;
            shift += correction;
            result = measure (design, shift, phrase);
        }
        return shift;
    }

    bool writePreset (AudioPluginAudioProcessor& processor, const juce::File& file)
    {
        const auto document = SoundState (processor.parameters, processor.modMatrix).createDocument();
        return document != nullptr && file.getParentDirectory().createDirectory() && document->writeTo (file);
    }

    int fail (const juce::String& message)
    {
        std::cerr << "velthari-factory: " << message << "\n";
        return 1;
    }

    int buildPresets (const char* designPath, const char* outputPath)
    {
        const auto cwd = juce::File::getCurrentWorkingDirectory();
        const auto designFile = cwd.getChildFile (designPath);
        const auto outputFolder = cwd.getChildFile (outputPath);

        std::vector<FactoryDesign> designs;
        if (const auto problem = FactoryDesign::parse (designFile.loadFileAsString(), designs))
            return fail (designFile.getFileName() + ", " + *problem);

        for (const auto& design : designs)
        {
            AudioPluginAudioProcessor processor;
            juce::String error;
            if (! applyDesign (processor, design, error))
                return fail (design.category + "/" + design.name + ": " + error);

            const auto phrase = *CategoryPhrases::create (design.category);
            Measure result {};
            shiftLevels (processor, findLevelShift (design, phrase, result));

            const auto file = outputFolder.getChildFile (design.category).getChildFile (design.name + ".preset");
            if (! writePreset (processor, file))
                return fail ("cannot write " + file.getFullPathName());

            std::cerr << design.category << "/" << design.name << ": loudness " << result.loudness << " dBFS, peak "
                      << result.peak << " dBFS\n";
            std::cout << "| " << design.category << " | " << design.name << " | " << design.about << " |\n";
        }
        return 0;
    }
}

int main (int argc, char** argv)
{
    if (argc != 3)
        return fail ("usage: velthari-factory DESIGNS.txt OUTPUT_FOLDER");

    // Every processor creates the user's preset folder; keep this tool's processors out of it.
    char homeTemplate[] = "/tmp/velthari-factory-home-XXXXXX";
    if (::mkdtemp (homeTemplate) == nullptr)
        return fail ("cannot create a temporary home folder");
    ::setenv ("HOME", homeTemplate, 1);
    const juce::ScopedJuceInitialiser_GUI juce;
    const int status = buildPresets (argv[1], argv[2]);
    juce::File (homeTemplate).deleteRecursively();
    return status;
}
