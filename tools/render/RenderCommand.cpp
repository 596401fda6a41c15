/*
 * Runs one render. Help and the parameter listing exit early. Otherwise the sound is set up from a
 * preset or state plus the --set overrides, the events are chosen, and they are rendered offline
 * with a progress bar and written as WAV. Every failure returns exit status 1 after a one-line
 * message on stderr.
 */
#include "RenderCommand.h"

#include "CategoryPhrases.h"
#include "DemoPhrase.h"
#include "MidiSequenceLoader.h"
#include "OfflineRenderer.h"
#include "ParameterSettings.h"
#include "ProgressBar.h"
#include "WavFileWriter.h"

#include "core/AudioPluginAudioProcessor.h"

#include <iostream>

namespace
{
    // Prints the message after the program prefix and returns the failing exit status 1.
    int fail (const juce::String& message)
    {
        std::cerr << "velthari-render: " << message << std::endl;
        return 1;
    }
}

RenderCommand::RenderCommand (const RenderOptions& renderOptions) : options (renderOptions) {}

bool RenderCommand::loadPreset (AudioPluginAudioProcessor& processor, juce::String& error) const
{
    if (! options.presetFile.existsAsFile())
    {
        error = "preset file not found: " + options.presetFile.getFullPathName();
        return false;
    }
    // Checking existence first separates a missing file from one the preset manager rejects.
    if (! processor.getPresetManager().loadPreset (options.presetFile))
    {
        error = "not a valid preset file: " + options.presetFile.getFullPathName();
        return false;
    }
    return true;
}

bool RenderCommand::loadState (AudioPluginAudioProcessor& processor, juce::String& error) const
{
    juce::MemoryBlock data;
    if (! options.stateFile.existsAsFile() || ! options.stateFile.loadFileAsData (data))
    {
        error = "cannot read state file: " + options.stateFile.getFullPathName();
        return false;
    }
    // restoreState takes an int size, so files larger than the int maximum are refused before the
    // cast.
    if (data.getSize() > (size_t) std::numeric_limits<int>::max()
        || ! processor.restoreState (data.getData(), (int) data.getSize()))
    {
        error = "not a valid state file: " + options.stateFile.getFullPathName();
        return false;
    }
    return true;
}

bool RenderCommand::applySettings (AudioPluginAudioProcessor& processor, juce::String& error) const
{
    // Settings are applied in command-line order, so a repeated ID ends at its last value. The
    // first failure stops the loop, and the settings before it stay applied.
    for (const auto& [id, value] : options.parameterSettings)
        if (! ParameterSettings::apply (processor, id, value, error))
            return false;
    return true;
}

bool RenderCommand::loadSound (AudioPluginAudioProcessor& processor, juce::String& error) const
{
    // The preset or state loads first, so --set values override it; parse refuses both together.
    if (options.presetFile != juce::File() && ! loadPreset (processor, error))
        return false;
    if (options.stateFile != juce::File() && ! loadState (processor, error))
        return false;
    return applySettings (processor, error);
}

std::optional<juce::MidiMessageSequence> RenderCommand::loadEvents (juce::String& error) const
{
    // Precedence is a named phrase first, then the demo phrase when no MIDI file is given, then
    // the file.
    if (options.phrase.isNotEmpty())
        return CategoryPhrases::create (options.phrase);

    if (options.midiFile == juce::File())
        return createDemoPhrase();

    return MidiSequenceLoader::load (options.midiFile, error);
}

int RenderCommand::run()
{
    if (options.showHelp)
    {
        std::cout << RenderOptions::usage();
        return 0;
    }

    AudioPluginAudioProcessor processor;
    // The seed is set before parameters are listed or the sound is loaded. The same seed, or 1
    // without one, also drives the random block sizes below.
    if (options.seed)
        processor.setRandomSeed (*options.seed);

    if (options.listParameters)
    {
        std::cout << ParameterSettings::describeAll (processor);
        return 0;
    }

    juce::String error;
    if (! loadSound (processor, error))
        return fail (error);

    const auto events = loadEvents (error);
    if (! events)
        return fail (error);

    OfflineRenderer::Settings settings;
    settings.sampleRate = options.sampleRate;
    settings.blockSize = options.blockSize;
    settings.randomBlockSizes = options.randomBlockSizes;
    settings.blockSizeSeed = options.seed.value_or (1);
    settings.tailSeconds = options.tailSeconds;

    juce::AudioBuffer<float> audio;
    {
        // Scoped so the bar's destructor ends its line before the summary or an error is printed.
        ProgressBar progress (! options.quiet);
        audio = OfflineRenderer (processor, settings).render (*events, [&progress] (double done) { progress.update (done); });
    }

    if (! WavFileWriter::write (audio, options.sampleRate, options.format, options.output, error))
        return fail (error);

    if (! options.quiet)
        std::cerr << "velthari-render: wrote " << options.output.getFullPathName() << " ("
                  << juce::String (audio.getNumSamples() / options.sampleRate, 2) << " s)" << std::endl;
    return 0;
}
