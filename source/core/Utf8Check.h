#pragma once

#include <cstddef>

// Tells whether bytes are well-formed UTF-8 before any text walker sees them.
//
// JUCE's strings trust their UTF-8: a lead byte announces how many continuation bytes follow, and
// the walkers step over that many without looking for the end. Text cut off inside a sequence
// therefore makes them read past the end of the buffer. Documents from outside (a host's state
// block, a preset file) are checked here first and refused when they are not well-formed.
struct Utf8Check
{
    // True when every sequence is complete, as short as it can be (no overlong forms), and names a
    // code point up to U+10FFFF that is not a surrogate. Zero bytes count as ordinary characters.
    static bool isWellFormed (const void* data, size_t numBytes);
};
