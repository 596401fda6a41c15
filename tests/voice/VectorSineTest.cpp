/*
 * Checks that VectorSine::sin4, which fills four sines from four inputs, returns exactly the bits
 * std::sin gives. The first test covers hand-picked values such as zeros, subnormals, infinities
 * and NaN, plus floats around each multiple of pi/4. The second test sweeps a strided run of float
 * bit patterns of both signs. Both tests feed their inputs through mismatches in groups of four.
 * The third test checks that isVectorised reports true on an x86-64 GCC-compatible build whose
 * processor has AVX2 and FMA.
 */
#include "voice/VectorSine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
    // memcpy copies the float's representation into an integer without breaking strict aliasing,
    // so +0 and -0 give different bits.
    std::uint32_t bitsOf (float value)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    float floatWithBits (std::uint32_t bits)
    {
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    // Runs the inputs through sin4 four at a time and returns (up to five of) the inputs whose
    // sine differs in any bit from std::sin; NaN matches NaN.
    std::vector<float> mismatches (const std::vector<float>& inputs)
    {
        std::vector<float> found;
        // Only whole groups of four are taken, so a trailing partial group would be skipped, which
        // is why callers pad first. A new group starts only while fewer than five mismatches are
        // recorded.
        for (size_t start = 0; start + 4 <= inputs.size() && found.size() < 5; start += 4)
        {
            float out[4];
            VectorSine::sin4 (inputs.data() + start, out);
            for (size_t i = 0; i < 4; ++i)
            {
                const float expected = std::sin (inputs[start + i]);
                // NaN is compared with isnan because NaN never equals itself and its sign or
                // payload bits may differ; all other results must match bit for bit.
                const bool same = std::isnan (expected) ? std::isnan (out[i]) : bitsOf (out[i]) == bitsOf (expected);
                if (! same)
                    found.push_back (inputs[start + i]);
            }
        }
        return found;
    }

    // Appends 0.25f until the count is a multiple of four, so every real input falls in a full
    // group.
    void padToFour (std::vector<float>& inputs)
    {
        while (inputs.size() % 4 != 0)
            inputs.push_back (0.25f);
    }
}

TEST (VectorSine, EqualsTheLibrarySineOnEveryPathOfItsAlgorithm)
{
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> inputs { 0.0f, -0.0f, 1.0e-45f, -1.0e-40f, 1.0e-20f, 0x1.fffffep-13f, 0x1p-12f, -0x1p-12f,
                                0.6875f, 0.74999994f, 0.75f, 0.7853982f, 1.5707964f, 3.1415927f, 4.712389f, 6.2831855f,
                                -1.5707964f, -3.1415927f, 119.99999f, 120.0f, -120.0f, 1.0e7f, inf, -inf,
                                std::numeric_limits<float>::quiet_NaN() };
    // Quadrant edges: a few floats either side of each multiple of pi/4 up to the slow range.
    for (int k = -160; k <= 160; ++k)
    {
        // Adding -3 to +2 to the bit pattern gives neighbouring floats of the same sign, from
        // three below the edge to two above it; k from -160 to 160 reaches about ±125.7.
        const auto edge = bitsOf ((float) k * 0.78539816f);
        for (std::uint32_t offset = 0; offset < 6; ++offset)
            inputs.push_back (floatWithBits (edge + offset - 3));
    }
    padToFour (inputs);

    EXPECT_EQ (std::vector<float> {}, mismatches (inputs));
}

TEST (VectorSine, EqualsTheLibrarySineAcrossTheRangeOscillatorsAndLfosUse)
{
    // Every 13th float from 2^-14 up to 128, both signs: about 27 million inputs.
    std::vector<float> inputs;
    // The inputs are checked in batches of 2^20, a multiple of four, so memory stays bounded and
    // every batch fills whole groups.
    inputs.reserve (1u << 20);
    const auto first = bitsOf (0x1p-14f), last = bitsOf (128.0f);
    for (std::uint32_t bits = first; bits < last; bits += 13)
    {
        inputs.push_back (floatWithBits (bits));
        inputs.push_back (-floatWithBits (bits));
        if (inputs.size() == (1u << 20))
        {
            // ASSERT stops the test at the first failing batch instead of running all the
            // remaining millions of inputs.
            ASSERT_EQ (std::vector<float> {}, mismatches (inputs));
            inputs.clear();
        }
    }
    padToFour (inputs);
    EXPECT_EQ (std::vector<float> {}, mismatches (inputs));
}

TEST (VectorSine, RunsTheVectorPathOnAProcessorWithFusedMultiplyAdd)
{
#if defined (__x86_64__) && defined (__GNUC__)
    // Fills in the processor feature data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    if (! (__builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma")))
        GTEST_SKIP() << "this processor has no AVX2 and FMA: std::sin is used";
    EXPECT_TRUE (VectorSine::isVectorised())
        << "the vector sine disagreed with the C library's sinf when the program loaded";
#else
    GTEST_SKIP() << "no vector path on this platform";
#endif
}
