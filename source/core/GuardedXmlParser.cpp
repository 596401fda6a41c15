#include "core/GuardedXmlParser.h"

#include "core/Utf8Check.h"
#include "core/XmlNestingScanner.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    constexpr juce::uint32 stateBlockMagic = 0x21324356; // "VC2!", as written by copyXmlToBinary
    constexpr int stateBlockHeaderBytes = 8;

    // JUCE reads entity declarations from a document type declaration; ours never have one.
    bool opensADeclaration (juce::String::CharPointerType markup)
    {
        if (*++markup != '!')
            return false;

        ++markup;
        return juce::CharacterFunctions::compareIgnoreCaseUpTo (markup, juce::CharPointer_ASCII ("DOCTYPE"), 7) == 0
               || juce::CharacterFunctions::compareIgnoreCaseUpTo (markup, juce::CharPointer_ASCII ("ENTITY"), 6) == 0;
    }

    // The text in the bytes, or nothing when they are not well-formed UTF-8.
    juce::String checkedText (const char* bytes, int numBytes)
    {
        if (numBytes <= 0 || ! Utf8Check::isWellFormed (bytes, (size_t) numBytes))
            return {};

        return juce::String::fromUTF8 (bytes, numBytes);
    }

    // The text getXmlFromBinary would parse, or nothing when it would parse none or the text is
    // not well-formed.
    juce::String stateBlockText (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= stateBlockHeaderBytes
            || juce::ByteOrder::littleEndianInt (data) != stateBlockMagic)
            return {};

        const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
        if (length <= 0)
            return {};

        return checkedText (static_cast<const char*> (data) + stateBlockHeaderBytes,
                            juce::jmin (sizeInBytes - stateBlockHeaderBytes, length));
    }

    // A file's text after an optional byte order mark, or nothing when it is not well-formed UTF-8.
    // Presets are written as UTF-8; other encodings are not read.
    juce::String fileText (const juce::MemoryBlock& bytes)
    {
        const auto* start = static_cast<const char*> (bytes.getData());
        auto size = (int) bytes.getSize();
        if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (start))
        {
            start += 3;
            size -= 3;
        }
        return checkedText (start, size);
    }
}

bool GuardedXmlParser::isSafeToParse (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p == '<' && opensADeclaration (p))
            return false;

    return XmlNestingScanner::nestsNoDeeperThan (text, maxNestingDepth);
}

std::unique_ptr<juce::XmlElement> GuardedXmlParser::parseText (const juce::String& text)
{
    if (! isSafeToParse (text))
        return {};

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> GuardedXmlParser::parseStateBlock (const void* data, int sizeInBytes)
{
    // The text JUCE's getXmlFromBinary would take from the block, checked before it is parsed.
    const auto text = stateBlockText (data, sizeInBytes);
    if (text.isEmpty())
        return {};

    return parseText (text);
}

std::unique_ptr<juce::XmlElement> GuardedXmlParser::parseFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    // Read at most one byte past the limit: the size on disk is not trusted (devices report 0).
    juce::FileInputStream in (file);
    juce::MemoryBlock bytes;
    if (! in.openedOk() || (juce::int64) in.readIntoMemoryBlock (bytes, (ssize_t) maxFileBytes + 1) > maxFileBytes)
        return {};

    const auto text = fileText (bytes);
    if (text.isEmpty())
        return {};

    return parseText (text);
}
