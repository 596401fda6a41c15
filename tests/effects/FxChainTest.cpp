/*
 * Checks how the effects chain routes a signal through three series slots (S1_ to S3_) and three
 * aux slots (A1_ to A3_). The aux bus adds to the output a copy of the pre-series input scaled by
 * send, receive and return, and the FX_ON, FX_SERIES_ON and FX_AUX_ON switches choose which paths
 * reach the output. Bitcrusher slots set to exact gains or to rounding make each result
 * predictable to the bit, including the order in which slots run. Further tests cover block
 * lengths other than the prepared one, and check that switching slot types and modulating
 * parameters every block allocates nothing.
 */
#include "FxTestRig.h"
#include "TestSignals.h"

#include "effects/FxChain.h"
#include "support/AllocationCounter.h"
#include "support/CaseName.h"
#include "support/FiniteSamples.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 256;

    // Input on a 1/64 grid, so that gains of powers of two and 16-bit crushing stay exact.
    juce::AudioBuffer<float> gridSignal (int numChannels, int numSamples)
    {
        juce::AudioBuffer<float> buffer (numChannels, numSamples);
        // Values lie between -32/64 and 31/64; for example, channel 0 sample 1 is (7 - 32) / 64 =
        // -25/64.
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, (float) ((i * 7 + c * 13) % 64 - 32) / 64.0f);
        return buffer;
    }
}

class FxChainTest : public ::testing::Test
{
protected:
    explicit FxChainTest (int numChannels = 2)
    {
        // Two channels by default; FxChainRealTime passes its parameter here instead.
        chain.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });
    }

    void setSwitches (bool fxOn, bool seriesOn, bool auxOn)
    {
        rig.set ("FX_ON", fxOn ? 1.0f : 0.0f);
        rig.set ("FX_SERIES_ON", seriesOn ? 1.0f : 0.0f);
        rig.set ("FX_AUX_ON", auxOn ? 1.0f : 0.0f);
    }

    void setBus (float send, float receive, float returnGain)
    {
        rig.set ("AUX_SEND", send);
        rig.set ("AUX_RECEIVE", receive);
        rig.set ("AUX_RETURN", returnGain);
    }

    // A fully wet 16-bit crusher with no hold: a pure gain on the 1/64 grid.
    void makeGainSlot (const juce::String& prefix, float gain)
    {
        rig.set (prefix + "TYPE", (float) FxSlot::Type::bitcrusher);
        rig.set (prefix + "MIX", 1.0f);
        rig.set (prefix + "BIT_OUT", gain);
    }

    // A fully wet 1-bit crusher: rounds to whole numbers.
    void makeRoundingSlot (const juce::String& prefix)
    {
        rig.set (prefix + "TYPE", (float) FxSlot::Type::bitcrusher);
        rig.set (prefix + "MIX", 1.0f);
        rig.set (prefix + "BIT_DEPTH", 1.0f);
    }

    FxTestRig rig;
    // Built after rig, whose tree and matrix it takes.
    FxChain chain { rig.tree(), rig.matrix };
};

struct BusGains
{
    float send, receive, returnGain;
};

class FxChainWithEmptySlots : public FxChainTest, public ::testing::WithParamInterface<BusGains> {};

TEST_P (FxChainWithEmptySlots, AddsTheScaledAuxCopyToTheInput)
{
    const auto& gains = GetParam();
    setBus (gains.send, gains.receive, gains.returnGain);
    // The aux path scales the input by send x receive x return; for 0.5, 2 and 0.5 the output is
    // 1.5 times the input.
    const float factor = 1.0f + rig.raw ("AUX_SEND") * rig.raw ("AUX_RECEIVE") * rig.raw ("AUX_RETURN");

    const auto input = TestSignals::noise (2, blockSize);
    auto buffer = input;
    // No slot is configured, so only the bus gains shape the result.
    chain.process (buffer);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_NEAR (buffer.getSample (c, i), input.getSample (c, i) * factor, 1.0e-6f);
}

INSTANTIATE_TEST_SUITE_P (FxChain, FxChainWithEmptySlots,
                          ::testing::Values (BusGains { 0.0f, 1.0f, 1.0f }, BusGains { 0.5f, 2.0f, 0.5f },
                                             BusGains { 1.0f, 2.0f, 1.0f }, BusGains { 0.3f, 0.7f, 0.9f }));

struct SwitchCase
{
    const char* name;
    bool fxOn, seriesOn, auxOn;
    float expectedGain; // series slot doubles, aux slot halves, bus gains 0.5 x 2 x 0.5
};

class FxChainSwitches : public FxChainTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P (FxChainSwitches, SelectWhichPathsReachTheOutput)
{
    const auto& param = GetParam();
    // Gains that are powers of two keep the 1/64 grid exact, so ASSERT_EQ below needs no
    // tolerance.
    makeGainSlot ("S1_", 2.0f);
    makeGainSlot ("A1_", 0.5f);
    setBus (0.5f, 2.0f, 0.5f);
    setSwitches (param.fxOn, param.seriesOn, param.auxOn);

    const auto input = gridSignal (2, blockSize);
    auto buffer = input;
    chain.process (buffer);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (buffer.getSample (c, i), input.getSample (c, i) * param.expectedGain) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P (
    FxChain, FxChainSwitches,
    ::testing::Values (SwitchCase { "AllOn", true, true, true, 2.0f + 0.25f },
                       SwitchCase { "SeriesOffKeepsTheDirectPath", true, false, true, 1.0f + 0.25f },
                       SwitchCase { "AuxOffGivesTheSeriesChainOnly", true, true, false, 2.0f },
                       SwitchCase { "BothPathsOff", true, false, false, 1.0f },
                       SwitchCase { "MasterOffOverridesTheOthers", false, true, true, 1.0f }),
    CaseName());

struct OrderCase
{
    const char* name;
    const char* prefixes[3];
    bool seriesOn, auxOn;
};

class FxChainOrder : public FxChainTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P (FxChainOrder, SlotsRunFirstToThird)
{
    const auto& param = GetParam();
    makeGainSlot (param.prefixes[0], 2.0f);
    makeRoundingSlot (param.prefixes[1]);
    makeGainSlot (param.prefixes[2], 0.5f);
    // Unit bus gains make the aux contribution equal to the slot chain output.
    setBus (1.0f, 1.0f, 1.0f);
    setSwitches (true, param.seriesOn, param.auxOn);

    juce::AudioBuffer<float> buffer (2, 4);
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 2; ++c)
            buffer.setSample (c, i, 0.375f);
    chain.process (buffer);

    // 0.375 doubled is 0.75, rounded is 1, halved is 0.5; any other order gives 0 or 0.375.
    const float pathOutput = 0.5f;
    // With series on, only the slot chain is heard; the aux case adds the chain output to the
    // input, 0.375 + 0.5 = 0.875.
    const float expected = param.seriesOn ? pathOutput : 0.375f + pathOutput;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (buffer.getSample (0, i), expected);
}

INSTANTIATE_TEST_SUITE_P (
    FxChain, FxChainOrder,
    ::testing::Values (OrderCase { "Series", { "S1_", "S2_", "S3_" }, true, false },
                       OrderCase { "Aux", { "A1_", "A2_", "A3_" }, false, true }),
    CaseName());

TEST_F (FxChainTest, AuxBusStartsFromTheSignalBeforeTheSeriesSlots)
{
    // Gain 0 silences the series path, yet the output is still half the input, so the bus took its
    // copy before the series slots.
    makeGainSlot ("S1_", 0.0f);
    setBus (1.0f, 1.0f, 0.5f);

    const auto input = gridSignal (2, blockSize);
    auto buffer = input;
    chain.process (buffer);

    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i) * 0.5f);
}

TEST_F (FxChainTest, ShorterAndLongerBlocksThanPreparedAreHandled)
{
    setBus (0.5f, 1.0f, 1.0f);
    // Covers shorter, equal, three times longer and zero-length blocks against the prepared 256;
    // each must give input x (1 + 0.5 x 1 x 1).
    for (int numSamples : { 17, blockSize, blockSize * 3, 0, 64 })
    {
        const auto input = TestSignals::noise (2, numSamples);
        auto buffer = input;
        chain.process (buffer);
        for (int i = 0; i < numSamples; ++i)
            ASSERT_NEAR (buffer.getSample (1, i), input.getSample (1, i) * 1.5f, 1.0e-6f) << numSamples;
    }
}

class FxChainRealTime : public FxChainTest, public ::testing::WithParamInterface<int>
{
protected:
    // GetParam is usable in a parameterised fixture's constructor, so the channel count is known
    // before prepare runs.
    FxChainRealTime() : FxChainTest (GetParam()) {}
};

TEST_P (FxChainRealTime, EverySlotRunningAndSwitchingTypeEveryBlockAllocatesNothing)
{
    const int numChannels = GetParam();
    const juce::String prefixes[] = { "S1_", "S2_", "S3_", "A1_", "A2_", "A3_" };
    for (const auto& prefix : prefixes)
    {
        // Every slot gets delay times and LFO 1 routings up front, so these settings are in place
        // whichever type a slot takes.
        rig.set (prefix + "DEL_TIME_L", 0.01f);
        rig.set (prefix + "DEL_TIME_R", 0.02f);
        rig.routeLfo1 (prefix + "DEL_HP", 0.3f, 0.5f);
        rig.routeLfo1 (prefix + "MIX", 0.2f, 0.5f);
    }
    setBus (0.8f, 1.0f, 0.7f);

    std::size_t allocations = 0;
    for (int block = 0; block < 40; ++block)
    {
        for (int s = 0; s < 6; ++s)
            rig.set (prefixes[s] + "TYPE", (float) (1 + (block + s) % (FxSlot::numTypes - 1)));
        rig.set ("S2_DEL_PINGPONG", (float) (block % 2));
        // LFO 1 moves between -1 and 0.7, so the routed high-pass and mix values change between
        // blocks.
        rig.matrix.setSourceValue (lfo1, block % 3 == 0 ? -1.0f : 0.7f);

        // Every fourth block has 128 samples, half the prepared size.
        auto buffer = TestSignals::noise (numChannels, block % 4 == 3 ? blockSize / 2 : blockSize, 0.5f, block);
        {
            // Only allocations inside process count; building the buffer above falls outside the
            // counted scope.
            AllocationCounter counter;
            chain.process (buffer);
            allocations += counter.count();
        }
        // Samples must stay finite in every block despite the type and mode changes.
        ASSERT_TRUE (allSamplesFinite (buffer)) << "block " << block;
    }

    EXPECT_EQ (allocations, 0u);
}

INSTANTIATE_TEST_SUITE_P (FxChain, FxChainRealTime, ::testing::Values (1, 2),
                          ChannelCountName());
