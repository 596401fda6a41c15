#pragma once

#include <cstdint>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

// Eight floats handled together, one lane per voice, as two halves of four (GCC and Clang
// vector extensions, which become SSE instructions on x86). Every lane goes through exactly the
// float operations a single voice would, so a lane's result equals the voice's own result bit
// for bit.
//
// GCC notes on every function that passes such a vector by value that the calling convention
// for it changed in GCC 4.6. That concerns calls between code built with different flags;
// these functions are inline and private to the voice code, so the note is silenced for them.
#if defined (__GNUC__) && ! defined (__clang__)
 #pragma GCC diagnostic push
 #pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace VoiceLanes
{
    constexpr int count = 8;

    using Quad = float __attribute__ ((vector_size (16)));
    using QuadMask = std::int32_t __attribute__ ((vector_size (16)));
    using QuadBits = std::uint32_t __attribute__ ((vector_size (16)));

    // Lanes 0 to 3 in lo, 4 to 7 in hi. A comparison gives -1 (all bits set) where it holds.
    struct Mask
    {
        QuadMask lo, hi;
    };

    struct Floats
    {
        Quad lo, hi;

        float operator[] (int lane) const noexcept { return lane < 4 ? lo[lane] : hi[lane - 4]; }

        void set (int lane, float value) noexcept
        {
            if (lane < 4)
                lo[lane] = value;
            else
                hi[lane - 4] = value;
        }
    };

    inline Floats broadcast (float value) noexcept { return { Quad {} + value, Quad {} + value }; }

    inline Floats operator+ (Floats a, Floats b) noexcept { return { a.lo + b.lo, a.hi + b.hi }; }
    inline Floats operator- (Floats a, Floats b) noexcept { return { a.lo - b.lo, a.hi - b.hi }; }
    inline Floats operator* (Floats a, Floats b) noexcept { return { a.lo * b.lo, a.hi * b.hi }; }
    inline Floats operator/ (Floats a, Floats b) noexcept { return { a.lo / b.lo, a.hi / b.hi }; }
    inline Floats operator- (Floats a) noexcept { return { -a.lo, -a.hi }; }

    inline Floats operator+ (Floats a, float b) noexcept { return a + broadcast (b); }
    inline Floats operator- (Floats a, float b) noexcept { return a - broadcast (b); }
    inline Floats operator* (Floats a, float b) noexcept { return a * broadcast (b); }
    inline Floats operator/ (Floats a, float b) noexcept { return a / broadcast (b); }
    inline Floats operator+ (float a, Floats b) noexcept { return broadcast (a) + b; }
    inline Floats operator- (float a, Floats b) noexcept { return broadcast (a) - b; }
    inline Floats operator* (float a, Floats b) noexcept { return broadcast (a) * b; }

    inline Floats& operator+= (Floats& a, Floats b) noexcept { return a = a + b; }

    inline Mask operator< (Floats a, Floats b) noexcept { return { a.lo < b.lo, a.hi < b.hi }; }
    inline Mask operator> (Floats a, Floats b) noexcept { return { a.lo > b.lo, a.hi > b.hi }; }
    inline Mask operator>= (Floats a, Floats b) noexcept { return { a.lo >= b.lo, a.hi >= b.hi }; }
    inline Mask operator== (Floats a, Floats b) noexcept { return { a.lo == b.lo, a.hi == b.hi }; }
    inline Mask operator!= (Floats a, Floats b) noexcept { return { a.lo != b.lo, a.hi != b.hi }; }

    inline Mask operator< (Floats a, float b) noexcept { return a < broadcast (b); }
    inline Mask operator> (Floats a, float b) noexcept { return a > broadcast (b); }
    inline Mask operator>= (Floats a, float b) noexcept { return a >= broadcast (b); }
    inline Mask operator== (Floats a, float b) noexcept { return a == broadcast (b); }
    inline Mask operator!= (Floats a, float b) noexcept { return a != broadcast (b); }

    inline Mask operator| (Mask a, Mask b) noexcept { return { a.lo | b.lo, a.hi | b.hi }; }
    inline Mask operator& (Mask a, Mask b) noexcept { return { a.lo & b.lo, a.hi & b.hi }; }

    // Per lane: whenTrue where the mask is set, else whenFalse.
    inline Floats select (Mask mask, Floats whenTrue, Floats whenFalse) noexcept
    {
        return { mask.lo ? whenTrue.lo : whenFalse.lo, mask.hi ? whenTrue.hi : whenFalse.hi };
    }

    inline int laneBits (Mask mask) noexcept
    {
       #if defined (__SSE2__)
        return _mm_movemask_ps ((__m128) mask.lo) | (_mm_movemask_ps ((__m128) mask.hi) << 4);
       #else
        int bits = 0;
        for (int lane = 0; lane < 4; ++lane)
            bits |= (mask.lo[lane] != 0 ? 1 : 0) << lane | (mask.hi[lane] != 0 ? 1 : 0) << (lane + 4);
        return bits;
       #endif
    }

    inline bool any (Mask mask) noexcept { return laneBits (mask) != 0; }
    inline bool all (Mask mask) noexcept { return laneBits (mask) == 0xff; }

    // std::floor of four lanes, for every float: below 2^23 in magnitude through a truncating
    // conversion corrected downwards (a whole number, -0 included, stays itself); from there on
    // every float is already whole (and NaN stays NaN).
    inline Quad floor (Quad x) noexcept
    {
        const Quad truncated = __builtin_convertvector (__builtin_convertvector (x, QuadMask), Quad);
        const Quad rounded = truncated > x ? truncated - 1.0f : (truncated == x ? x : truncated);
        const Quad magnitude = x < 0.0f ? -x : x;
        return magnitude < 8388608.0f ? rounded : x;
    }

    inline Floats floor (Floats x) noexcept { return { floor (x.lo), floor (x.hi) }; }

    // 32 random bits per lane as a float in [0, 1): the bits over 2^32, correctly rounded, and
    // 1 - 2^-23 where that rounds up to 1 (juce::Random::nextFloat's mapping). The two 16-bit
    // halves convert exactly, and their sum is rounded once, like a direct conversion.
    inline Quad unitFloats (QuadBits bits) noexcept
    {
        const Quad high = __builtin_convertvector ((QuadMask) (bits >> 16), Quad);
        const Quad low = __builtin_convertvector ((QuadMask) (bits & 0xffffu), Quad);
        const Quad value = (high * 65536.0f + low) * (1.0f / 4294967296.0f);
        return value == 1.0f ? Quad {} + (1.0f - 1.0f / 8388608.0f) : value;
    }

    inline Floats unitFloats (QuadBits lanes0to3, QuadBits lanes4to7) noexcept
    {
        return { unitFloats (lanes0to3), unitFloats (lanes4to7) };
    }
}

#if defined (__GNUC__) && ! defined (__clang__)
 #pragma GCC diagnostic pop
#endif
