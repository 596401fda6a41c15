#pragma once

#include "core/AudioPluginAudioProcessor.h"

// Builds state blocks in the layout a host hands to setStateInformation: magic number, text
// length, the text, a zero byte. Built by hand so that tests can wrap any text, valid XML or not.
struct StateBlock
{
    static constexpr juce::uint32 magic = 0x21324356;

    static juce::MemoryBlock wrap (const juce::MemoryBlock& text)
    {
        juce::MemoryOutputStream out;
        out.writeInt ((int) magic);
        out.writeInt ((int) text.getSize());
        out.write (text.getData(), text.getSize());
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    static juce::MemoryBlock wrap (const juce::String& text)
    {
        const auto utf8 = text.toUTF8();
        return wrap (juce::MemoryBlock (utf8.getAddress(), utf8.sizeInBytes() - 1));
    }

    static juce::MemoryBlock stateOf (AudioPluginAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // The XML text inside the processor's state block.
    static juce::String textOf (AudioPluginAudioProcessor& processor)
    {
        const auto block = stateOf (processor);
        return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
    }

    static void restore (AudioPluginAudioProcessor& processor, const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }
};
