#include "voice/NoiseGenerator.h"
#include "voice/VoiceLanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// The lane helpers stand in for the library calls a single voice makes; they must agree with
// them for every input a voice can produce, not only on average.
namespace
{
    bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

    VoiceLanes::Floats lanesOf (const float* values)
    {
        VoiceLanes::Floats lanes {};
        for (int lane = 0; lane < VoiceLanes::count; ++lane)
            lanes.set (lane, values[lane]);
        return lanes;
    }
}

TEST (VoiceLanes, FloorMatchesStdFloorAcrossTheWholeFloatRange)
{
    std::vector<float> inputs { 0.0f, -0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.99999994f, -0.99999994f, 2.5f, -2.5f,
                                8388607.5f, -8388607.5f, 8388608.0f, -8388608.0f, 8388609.0f, 3.0e9f, -3.0e9f,
                                1.0e38f, -1.0e38f, std::numeric_limits<float>::min(), -std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };
    juce::Random random (3);
    for (int i = 0; i < 20000; ++i)
    {
        // Every exponent, both signs: the phase offsets of strong modulation reach far.
        std::uint32_t bits = (std::uint32_t) random.nextInt();
        float value;
        std::memcpy (&value, &bits, sizeof (float));
        if (std::isfinite (value))
            inputs.push_back (value);
        inputs.push_back ((random.nextFloat() - 0.5f) * 40.0f);
    }
    while (inputs.size() % VoiceLanes::count != 0)
        inputs.push_back (0.25f);

    for (size_t i = 0; i < inputs.size(); i += VoiceLanes::count)
    {
        const auto floored = VoiceLanes::floor (lanesOf (&inputs[i]));
        for (int lane = 0; lane < VoiceLanes::count; ++lane)
            ASSERT_TRUE (sameBits (floored[lane], std::floor (inputs[i + (size_t) lane]))) << inputs[i + (size_t) lane];
    }

    const auto nan = VoiceLanes::floor (VoiceLanes::broadcast (std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE (std::isnan (nan[0]));
}

TEST (VoiceLanes, UnitFloatsMatchTheNoiseGeneratorsMapping)
{
    // Edges of the mapping (rounding ties, the top values that would round to 1) and random bits.
    std::vector<std::uint32_t> bits { 0u, 1u, 0xffffu, 0x10000u, 0x1000001u, 0x1000003u, 0x7fffffffu, 0x80000000u,
                                      0xffffff7fu, 0xffffff80u, 0xffffffc0u, 0xfffffffeu, 0xffffffffu };
    juce::Random random (11);
    while (bits.size() < 40000)
        bits.push_back ((std::uint32_t) random.nextInt());

    for (size_t i = 0; i + VoiceLanes::count <= bits.size(); i += VoiceLanes::count)
    {
        VoiceLanes::QuadBits low, high;
        for (int lane = 0; lane < 4; ++lane)
        {
            low[lane] = bits[i + (size_t) lane];
            high[lane] = bits[i + 4 + (size_t) lane];
        }
        const auto floats = VoiceLanes::unitFloats (low, high);

        for (int lane = 0; lane < VoiceLanes::count; ++lane)
        {
            // A seed whose top 32 of 48 bits are these bits.
            const auto seed = (juce::int64) ((juce::uint64) bits[i + (size_t) lane] << 16);
            ASSERT_TRUE (sameBits (floats[lane], NoiseGenerator::unitFloat (seed))) << std::hex << bits[i + (size_t) lane];
        }
    }
}
