#pragma once

#include <juce_core/juce_core.h>

// A VST3 preset file (".vstpreset") holding a component state: the header names the plug-in's
// component class, a chunk list points at the state. Hosts list these files from their preset
// folders and hand the state to the plug-in, which restores it as it restores a saved project.
class Vst3PresetFile
{
public:
    // The class identifier as the header spells it: the component's 16 bytes in hexadecimal.
    static juce::String componentClassId();

    static juce::MemoryBlock create (const juce::MemoryBlock& componentState);

private:
    static void writeChunkList (juce::MemoryOutputStream& out, juce::int64 stateOffset, juce::int64 stateSize);
};
