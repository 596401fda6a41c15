/*
 * Turns argv into RenderOptions, runs one render and returns its result as the exit code.
 */
#include "RenderCommand.h"
#include "RenderOptions.h"

#include <juce_events/juce_events.h>

#include <iostream>

int main (int argc, char** argv)
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    RenderOptions options;
    // argv[0] is skipped because parse expects only the arguments; a parse failure exits with
    // status 2 before JUCE is initialised.
    if (const auto problem = RenderOptions::parse (arguments, options))
    {
        std::cerr << "velthari-render: " << *problem << std::endl;
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    return RenderCommand (options).run();
}
