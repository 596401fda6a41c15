/*
 * Checks Utf8Check::isWellFormed, which takes a pointer and a byte count. It must accept the
 * lowest and highest sequence of each length, both sides of the surrogate range, the last code
 * point and embedded zero bytes; it must refuse every MalformedUtf8 case wherever it stands; and
 * it must never read past the given count.
 */
#include "core/Utf8Check.h"
#include "support/MalformedUtf8.h"

#include <gtest/gtest.h>

TEST (Utf8Check, AcceptsEveryWellFormedEdgeOfTheEncoding)
{
    const std::vector<std::pair<const char*, std::string>> wellFormed {
        { "Empty", "" },
        { "Ascii", "<parameters/>" },
        { "ZeroByte", std::string ("a\0b", 3) },
        { "LowestTwoByte", "\xc2\x80" },
        { "HighestTwoByte", "\xdf\xbf" },
        { "LowestThreeByte", "\xe0\xa0\x80" },
        { "BelowTheSurrogates", "\xed\x9f\xbf" },
        { "AboveTheSurrogates", "\xee\x80\x80" },
        { "HighestThreeByte", "\xef\xbf\xbf" },
        { "LowestFourByte", "\xf0\x90\x80\x80" },
        { "LastCodePoint", "\xf4\x8f\xbf\xbf" },
        { "MixedText", "Pad \xe2\x80\x93 Str\xc3\xa9 \xf0\x9f\x8e\xb9" },
    };

    for (const auto& [name, bytes] : wellFormed)
        EXPECT_TRUE (Utf8Check::isWellFormed (bytes.data(), bytes.size())) << name;
}

TEST (Utf8Check, RefusesEveryMalformedSequenceWhereverItStands)
{
    // Each malformed case is tried alone, between ASCII bytes and at the end.
    for (const auto& malformed : MalformedUtf8::cases())
        for (const auto& text : { malformed.bytes, "ab" + malformed.bytes + "cd", "abcd" + malformed.bytes })
            EXPECT_FALSE (Utf8Check::isWellFormed (text.data(), text.size())) << malformed.name;
}

TEST (Utf8Check, ReadsNoFurtherThanTheGivenLength)
{
    // A complete sequence whose last byte lies beyond the length is a cut one.
    const std::string euro = "\xe2\x82\xac";
    EXPECT_TRUE (Utf8Check::isWellFormed (euro.data(), 3));
    // With lengths 2 and 1 the same three-byte sequence is cut short, so it must be refused.
    EXPECT_FALSE (Utf8Check::isWellFormed (euro.data(), 2));
    EXPECT_FALSE (Utf8Check::isWellFormed (euro.data(), 1));
}
