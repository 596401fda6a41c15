#include "core/Utf8Check.h"

namespace
{
    struct Range
    {
        unsigned char low, high;

        bool holds (unsigned char byte) const { return byte >= low && byte <= high; }
    };

    constexpr Range continuation { 0x80, 0xbf };

    // The allowed range of the byte after a lead byte; it excludes overlong forms, surrogates and
    // code points above U+10FFFF. The bytes after that one are plain continuation bytes.
    Range secondByteAfter (unsigned char lead)
    {
        switch (lead)
        {
            case 0xe0: return { 0xa0, 0xbf };
            case 0xed: return { 0x80, 0x9f };
            case 0xf0: return { 0x90, 0xbf };
            case 0xf4: return { 0x80, 0x8f };
            default:   return continuation;
        }
    }

    // How many bytes the sequence starting with this lead byte takes, or 0 if no sequence can.
    size_t sequenceLength (unsigned char lead)
    {
        if (lead < 0x80) return 1;
        if (lead >= 0xc2 && lead <= 0xdf) return 2;
        if (lead >= 0xe0 && lead <= 0xef) return 3;
        if (lead >= 0xf0 && lead <= 0xf4) return 4;
        return 0;
    }
}

bool Utf8Check::isWellFormed (const void* data, size_t numBytes)
{
    const auto* bytes = static_cast<const unsigned char*> (data);

    for (size_t i = 0; i < numBytes;)
    {
        const auto length = sequenceLength (bytes[i]);
        if (length == 0 || length > numBytes - i)
            return false;

        if (length > 1 && ! secondByteAfter (bytes[i]).holds (bytes[i + 1]))
            return false;

        for (size_t k = 2; k < length; ++k)
            if (! continuation.holds (bytes[i + k]))
                return false;

        i += length;
    }

    return true;
}
