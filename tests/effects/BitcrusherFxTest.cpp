/*
 * Checks the bitcrusher against exact expected samples. It covers the capture points of a
 * fractional sample-and-hold that carry across block boundaries, and the rounding of each sample
 * to a grid set by the bit depth. It also covers the zeros a long hold gives after reset before
 * its first capture, and that channels past the second pass through untouched. Parameters go
 * through the rig under the A2_ prefix, and each run hands the effect the contexts
 * TestSignals::inBlocks produces for a block size.
 */
#include "FxTestRig.h"
#include "TestSignals.h"

#include "effects/BitcrusherFx.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

class BitcrusherFxTest : public ::testing::Test
{
protected:
    BitcrusherFxTest()
    {
        crusher.prepare ({ 44100.0, 64, 2 });
    }

    void configure (float depth, float hold, float gain)
    {
        rig.set ("A2_BIT_DEPTH", depth);
        rig.set ("A2_BIT_DOWN", hold);
        rig.set ("A2_BIT_OUT", gain);
    }

    void run (juce::AudioBuffer<float>& buffer, int blockSize)
    {
        TestSignals::inBlocks (buffer, blockSize, [this] (const auto& context) { crusher.process (context); });
    }

    FxTestRig rig;
    // Declared after rig because members are built in declaration order and the crusher is given
    // the rig's tree.
    BitcrusherFx crusher { rig.tree(), "A2_" };
};

TEST_F (BitcrusherFxTest, FractionalHoldCapturesAlternatelyAfterTwoAndThreeSamplesAcrossBlocks)
{
    configure (16.0f, 2.5f, 1.0f);
    // Confirms the parameter keeps the fractional value, since the capture pattern below depends
    // on it.
    ASSERT_EQ (rig.raw ("A2_BIT_DOWN"), 2.5f);

    juce::AudioBuffer<float> buffer (2, 20);
    // Inputs are multiples of 1/64, which are exact on the 16-bit grid, so held samples compare
    // exactly; the right channel is the negated left.
    for (int n = 0; n < 20; ++n)
        for (int c = 0; c < 2; ++c)
            buffer.setSample (c, n, (float) (n + 1) / 64.0f * (c == 0 ? 1.0f : -1.0f));
    const auto input = buffer;
    run (buffer, 7);

    // Captures fall 2 and 3 samples apart in turn. With blocks of 7, boundaries fall at 7 and 14,
    // so the hold count must carry over between process calls. Before the first capture the output
    // is zero.
    const int captures[] = { 2, 4, 7, 9, 12, 14, 17, 19 };
    float held = 0.0f;
    size_t next = 0;
    for (int n = 0; n < 20; ++n)
    {
        if (next < std::size (captures) && captures[next] == n)
        {
            held = input.getSample (0, n);
            ++next;
        }
        EXPECT_EQ (buffer.getSample (0, n), held) << "sample " << n;
        EXPECT_EQ (buffer.getSample (1, n), -held) << "sample " << n;
    }
}

struct QuantiseCase
{
    const char* name;
    float depth, gain, input, expected;
};

class BitcrusherQuantise : public BitcrusherFxTest, public ::testing::WithParamInterface<QuantiseCase> {};

TEST_P (BitcrusherQuantise, RoundsHalvesAwayFromZeroOnTheDepthGrid)
{
    const auto& param = GetParam();
    configure (param.depth, 1.0f, param.gain);

    juce::AudioBuffer<float> buffer (2, 3);
    for (int i = 0; i < 3; ++i)
    {
        buffer.setSample (0, i, param.input);
        buffer.setSample (1, i, -param.input);
    }
    run (buffer, 3);

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR (buffer.getSample (0, i), param.expected, 1.0e-6f);
        EXPECT_NEAR (buffer.getSample (1, i), -param.expected, 1.0e-6f);
    }
}

// The expected values imply a grid step of 2 to the power (1 - depth). Depth 16 gives 1/32768, so
// 0.1 x 32768 = 3276.8 rounds to 3277. Depth 2.5 gives 0.35355, and 0.3 / 0.35355 = 0.85 rounds to
// one step. 0.75 lies on the 16-bit grid, so gain 2 yields 1.5, above full scale.
INSTANTIATE_TEST_SUITE_P (
    BitcrusherFx, BitcrusherQuantise,
    ::testing::Values (
        QuantiseCase { "Depth1BelowHalfIsZero", 1.0f, 1.0f, 0.49f, 0.0f },
        QuantiseCase { "Depth1HalfRoundsAway", 1.0f, 1.0f, 0.5f, 1.0f },
        QuantiseCase { "Depth1UpToOneAndAHalfIsOne", 1.0f, 1.0f, 1.49f, 1.0f },
        QuantiseCase { "Depth1OneAndAHalfIsTwo", 1.0f, 1.0f, 1.5f, 2.0f },
        QuantiseCase { "Depth16Steps", 16.0f, 1.0f, 0.1f, 3277.0f / 32768.0f },
        QuantiseCase { "Depth16KeepsGridValues", 16.0f, 1.0f, 0.3125f, 0.3125f },
        QuantiseCase { "Depth2", 2.0f, 1.0f, 0.3f, 0.5f },
        QuantiseCase { "FractionalDepth", 2.5f, 1.0f, 0.3f, 0.35355339f },
        QuantiseCase { "GainIsNotLimited", 16.0f, 2.0f, 0.75f, 1.5f }),
    CaseName());

TEST_F (BitcrusherFxTest, AfterResetALongHoldOutputsZerosUntilItsFirstCapture)
{
    configure (16.0f, 50.0f, 1.0f);

    // Two rounds, each started by reset, show that reset returns the hold to the same starting
    // state and not only that a freshly built effect behaves.
    for (int round = 0; round < 2; ++round)
    {
        crusher.reset();
        juce::AudioBuffer<float> buffer (2, 60);
        for (int i = 0; i < 60; ++i)
        {
            // A ramp on a 1/1024 grid makes every sample distinct and exact after 16-bit rounding,
            // so the first held value identifies capture index 49.
            buffer.setSample (0, i, 0.25f + (float) i / 1024.0f);
            buffer.setSample (1, i, -0.5f);
        }
        const auto input = buffer;
        run (buffer, 16);

        for (int i = 0; i < 49; ++i)
        {
            ASSERT_EQ (buffer.getSample (0, i), 0.0f) << "round " << round << " sample " << i;
            ASSERT_EQ (buffer.getSample (1, i), 0.0f) << "round " << round << " sample " << i;
        }
        for (int i = 49; i < 60; ++i)
        {
            EXPECT_EQ (buffer.getSample (0, i), input.getSample (0, 49));
            EXPECT_EQ (buffer.getSample (1, i), -0.5f);
        }
    }
}

TEST_F (BitcrusherFxTest, ChannelsBeyondTheSecondAreLeftUnchanged)
{
    // Prepared again for three channels. With 1-bit depth and half gain, any processing of channel
    // 2 would change its noise samples.
    crusher.prepare ({ 44100.0, 64, 3 });
    configure (1.0f, 1.0f, 0.5f);

    const auto input = TestSignals::noise (3, 64);
    auto buffer = input;
    run (buffer, 64);

    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (buffer.getSample (2, i), input.getSample (2, i));
}
