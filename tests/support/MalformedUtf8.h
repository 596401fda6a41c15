#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// Byte sequences that are not UTF-8, and where to put them in a document, for the checks that
// damaged text is refused wherever it stands.
struct MalformedUtf8
{
    const char* name;
    std::string bytes;

    static std::vector<MalformedUtf8> cases()
    {
        return {
            { "TruncatedTwoByte", "\xc3" },
            { "TruncatedThreeByte", "\xe2\x82" },
            { "TruncatedFourByte", "\xf0\x9f\x8e" },
            { "LoneLeadOfFour", "\xf0" },
            { "OverlongTwoByte", "\xc0\xaf" },
            { "OverlongThreeByte", "\xe0\x80\xaf" },
            { "OverlongFourByte", "\xf0\x80\x80\xaf" },
            { "LoneContinuation", "\x80" },
            { "ContinuationRun", "\xbf\xbf\xbf" },
            { "HighSurrogate", "\xed\xa0\x80" },
            { "LowSurrogate", "\xed\xbf\xbf" },
            { "AboveTheLastCodePoint", "\xf4\x90\x80\x80" },
            { "LeadByteF5", "\xf5\x80\x80\x80" },
            { "ByteFF", "\xff" },
        };
    }
};

// Where a sequence goes: before the first byte, inside a comment before the first parameter, or
// after the last byte.
enum class TextPlace { start, middle, end };

inline std::string nameOf (TextPlace place)
{
    return place == TextPlace::start ? "AtStart" : place == TextPlace::middle ? "InTheMiddle" : "AtEnd";
}

// The document's UTF-8 bytes with `inserted` placed as `place` says.
inline juce::MemoryBlock withBytesAt (const juce::String& document, const std::string& inserted, TextPlace place)
{
    auto text = document.toStdString();
    if (place == TextPlace::start)
        text.insert (0, inserted);
    else if (place == TextPlace::end)
        text.append (inserted);
    else
        text.insert (text.find ("<PARAM"), "<!--" + inserted + "-->");
    return { text.data(), text.size() };
}
