// velthari-factory: turns the factory sound designs into levelled ".preset" files.
//
//   velthari-factory DESIGNS.txt OUTPUT_FOLDER
//
// Each design is levelled by FactoryLeveller, starting from the level of the file it replaces,
// and written to OUTPUT_FOLDER/Category/Name.preset;
// its measures go to the error stream and a README table row per sound to the output.
#include "FactoryDesign.h"
#include "FactoryLeveller.h"
#include "FactorySound.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <iostream>

namespace
{
    int fail (const juce::String& message)
    {
        std::cerr << "velthari-factory: " << message << "\n";
        return 1;
    }

    void report (const FactoryDesign& design, const FactoryLeveller::Result& result)
    {
        std::cerr << design.category << "/" << design.name << ": shift " << juce::String (result.levelShift, 2);
        for (const auto& probe : result.probes)
            std::cerr << " | " << probe.name << " " << juce::String (probe.measures.integratedLufs, 1) << " LUFS "
                      << juce::String (probe.measures.truePeakDecibels, 1) << " dBTP dc "
                      << juce::String (probe.measures.dcDecibels, 0);
        std::cerr << "\n";
    }

    // Where the last levelling of this sound ended, as a start that is most likely right already.
    float lastLevelShift (const FactoryDesign& design, const juce::File& file)
    {
        juce::MemoryBlock text;
        return file.loadFileAsData (text) ? FactorySound::levelShiftOf (design, text) : 0.0f;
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
            const auto file = outputFolder.getChildFile (design.category).getChildFile (design.name + ".preset");
            const auto result = FactoryLeveller::level (design, lastLevelShift (design, file));
            if (result.error.isNotEmpty())
                return fail (design.category + "/" + design.name + ": " + result.error);

            if (! file.getParentDirectory().createDirectory() || ! file.replaceWithData (result.presetText.getData(), result.presetText.getSize()))
                return fail ("cannot write " + file.getFullPathName());

            report (design, result);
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
