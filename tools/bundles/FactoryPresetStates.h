#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The factory library as plug-in states: for every ".preset" file below the factory folder,
// the state block that a fresh processor holds after loading it, which is the sound
// velthari-render plays for that preset.
class FactoryPresetStates
{
public:
    struct Entry
    {
        juce::String category; // the preset's folder below the factory folder
        juce::String name;     // the file name without ".preset"
        juce::MemoryBlock state;

        juce::String label() const { return category + "/" + name; }
    };

    // Sorted by category, then name. A file that does not load leaves an empty list and an error.
    static std::vector<Entry> read (const juce::File& factoryFolder, juce::String& error);
};
