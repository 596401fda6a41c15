/*
 * Builds a ".vstpreset" image in memory: a 48-byte header, the component state straight after it,
 * then a one-entry chunk list pointing back at that state. Because the header size is fixed, the
 * state always begins at byte 48 and the list at 48 plus the state size.
 */
#include "Vst3PresetFile.h"

namespace
{
    constexpr int formatVersion = 1;
    constexpr int headerSize = 4 + 4 + 32 + 8; // identifier, version, class, chunk list offset

    juce::String hex (juce::uint32 value)
    {
        // Each word becomes exactly eight uppercase hex digits, so the four words fill the 32
        // characters the header reserves for the class; 0x1A becomes "0000001A".
        return juce::String::toHexString ((juce::int64) value).paddedLeft ('0', 8).toUpperCase();
    }
}

juce::String Vst3PresetFile::componentClassId()
{
    // The framework's VST3 wrapper derives its component class from two fixed words and the
    // manufacturer and plug-in codes.
    return hex (0xABCDEF01u) + hex (0x9182FAEBu) + hex ((juce::uint32) JucePlugin_ManufacturerCode)
           + hex ((juce::uint32) JucePlugin_PluginCode);
}

juce::MemoryBlock Vst3PresetFile::create (const juce::MemoryBlock& componentState)
{
    juce::MemoryOutputStream out;
    const auto stateSize = (juce::int64) componentState.getSize();

    out.write ("VST3", 4);
    out.writeInt (formatVersion);
    const auto classId = componentClassId();
    out.write (classId.toRawUTF8(), (size_t) classId.length());
    // The chunk list follows the state, so a 1000-byte state puts the list at 1048.
    out.writeInt64 (headerSize + stateSize);
    out.write (componentState.getData(), componentState.getSize());
    // Must come after the state, since the offset written above assumes the list follows it
    // directly.
    writeChunkList (out, headerSize, stateSize);

    return out.getMemoryBlock();
}

void Vst3PresetFile::writeChunkList (juce::MemoryOutputStream& out, juce::int64 stateOffset, juce::int64 stateSize)
{
    out.write ("List", 4);
    out.writeInt (1);
    out.write ("Comp", 4);
    out.writeInt64 (stateOffset);
    out.writeInt64 (stateSize);
}
