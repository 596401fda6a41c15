/*
 * Tests FxSlot, which puts one selectable effect type behind a dry/wet mix, using an FxTestRig
 * that holds the parameter tree and the modulation matrix. The fixture prepares one stereo slot on
 * prefix "S1_" and feeds buffers to it in 256-sample blocks. Parameters are changed through the
 * rig between runs, and the tests rely on the slot picking those changes up on later process
 * calls. The cases cover a transparent none type, a linear blend against a separately run
 * DistortionFx, delay state that keeps running at mix zero, clamping of modulated mix, delay
 * resets on reselection, and which parameters respond to matrix routes.
 */
#include "FxTestRig.h"
#include "TestSignals.h"

#include "effects/DistortionFx.h"
#include "effects/FxSlot.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 256;
    const juce::dsp::ProcessSpec stereoSpec { sampleRate, (juce::uint32) blockSize, 2 };
}

class FxSlotTest : public ::testing::Test
{
protected:
    // The slot is prepared before any test body runs, so tests only set parameters and process.
    FxSlotTest()
    {
        slot.prepare (stereoSpec);
    }

    // The enum's integer value is stored as the plain value of the choice parameter.
    void setType (FxSlot::Type type) { rig.set ("S1_TYPE", (float) type); }

    void run (FxSlot& target, juce::AudioBuffer<float>& buffer)
    {
        // Splits the buffer into consecutive blockSize chunks and processes each one in place.
        TestSignals::inBlocks (buffer, blockSize, [&] (const auto& context) { target.process (context); });
    }

    // Feeds a cleared stereo buffer through the fixture's slot and returns it. Anything nonzero in
    // the result is a tail left from earlier input.
    juce::AudioBuffer<float> runSilence (int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        run (slot, buffer);
        return buffer;
    }

    FxTestRig rig;
    // Must stay declared after rig, because members are built in declaration order and this
    // initialiser reads rig.tree() and rig.matrix.
    FxSlot slot { rig.tree(), "S1_", &rig.matrix };
};

TEST_F (FxSlotTest, NonePassesTheBlockUnchangedWhateverTheMix)
{
    setType (FxSlot::Type::none);
    rig.set ("S1_MIX", 0.3f);

    const auto input = TestSignals::noise (2, blockSize * 2);
    auto buffer = input;
    run (slot, buffer);

    // The difference must be exactly zero, so the none type may not scale the dry signal by the
    // mix of 0.3 either.
    EXPECT_EQ (TestSignals::maxDifference (buffer, input), 0.0f);
}

class FxSlotMix : public FxSlotTest, public ::testing::WithParamInterface<float> {};

TEST_P (FxSlotMix, BlendsTheInputWithTheEffectOutput)
{
    const float mix = GetParam();
    setType (FxSlot::Type::distortion);
    rig.set ("S1_MIX", mix);
    rig.set ("S1_DIST_DRIVE", 8.0f);
    rig.set ("S1_DIST_TONE", 3000.0f);

    // Built on the same tree and prefix and given the same matrix, so it reads the slot's
    // distortion settings and yields the pure wet signal.
    DistortionFx reference (rig.tree(), "S1_");
    reference.setModMatrix (&rig.matrix);
    reference.setParameterTree (&rig.tree());
    reference.prepare (stereoSpec);

    const auto input = TestSignals::noise (2, blockSize * 3);
    auto wet = input;
    // Uses the same block boundaries as the slot, so both effects get identical process calls.
    TestSignals::inBlocks (wet, blockSize, [&] (const auto& context) { reference.process (context); });

    auto buffer = input;
    run (slot, buffer);

    // Expected value is input × (1 − mix) + wet × mix. With mix 0.25, input 0.4 and wet 0.8 that
    // is 0.3 + 0.2 = 0.5.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_NEAR (buffer.getSample (c, i), input.getSample (c, i) * (1.0f - mix) + wet.getSample (c, i) * mix, 1.0e-6f)
                << "channel " << c << " sample " << i;
}

// At 0 the output must equal the input, and at 1 it must equal the wet signal. 0.25 checks a value
// in between.
INSTANTIATE_TEST_SUITE_P (FxSlot, FxSlotMix, ::testing::Values (0.0f, 0.25f, 1.0f));

TEST_F (FxSlotTest, AtMixZeroTheEffectKeepsRunningSoRaisingTheMixRevealsItsState)
{
    setType (FxSlot::Type::delay);
    rig.set ("S1_MIX", 0.0f);
    rig.set ("S1_DEL_TIME_L", 0.05f); // 2205 samples
    rig.set ("S1_DEL_TIME_R", 0.05f);

    const auto input = TestSignals::impulse (2, blockSize, { 0.5f, 0.5f });
    auto buffer = input;
    run (slot, buffer);
    // The first 256 samples contain no echo, and the wet path is silent at mix zero, so the output
    // is exactly the input.
    EXPECT_EQ (TestSignals::maxDifference (buffer, input), 0.0f);
    // Covers samples 256 to 2047. The echo at sample 2205 is still ahead, and nothing of the wet
    // path may show at mix zero.
    EXPECT_EQ (runSilence (blockSize * 7).getMagnitude (0, blockSize * 7), 0.0f);

    rig.set ("S1_MIX", 1.0f);
    // Covers samples 2048 to 2559, which include sample 2205. The echo is only found if the delay
    // line kept storing the impulse while the mix was zero.
    EXPECT_GT (runSilence (blockSize * 2).getMagnitude (0, blockSize * 2), 0.1f);
}

TEST_F (FxSlotTest, ModulatedMixIsClampedToFullyWet)
{
    setType (FxSlot::Type::bitcrusher);
    rig.set ("S1_BIT_DEPTH", 1.0f);
    rig.set ("S1_MIX", 0.8f);
    // Mix 0.8 plus a full-depth LFO route whose source is at 1 pushes the effective mix past 1.
    // The test expects it held at fully wet.
    rig.routeLfo1 ("S1_MIX", 1.0f);

    juce::AudioBuffer<float> buffer (2, 8);
    for (int i = 0; i < 8; ++i)
        for (int c = 0; c < 2; ++c)
            buffer.setSample (c, i, 0.75f);
    run (slot, buffer);

    // If the mix had stopped at 0.8, the sample would be 0.2 × 0.75 + 0.8 × 1.0 = 0.95 instead of
    // 1.0.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (buffer.getSample (0, i), 1.0f); // only the crushed signal, no dry share
}

struct ReselectionCase
{
    // Becomes the generated test name through CaseName().
    const char* name;
    // Type selected for one block between the two delay runs.
    FxSlot::Type inBetween;
    // Whether the first echo must still be heard after the delay is selected again.
    bool echoesSurvive;
};

class FxSlotReselection : public FxSlotTest, public ::testing::WithParamInterface<ReselectionCase> {};

TEST_P (FxSlotReselection, SelectingAnotherTypeAndReturningResetsTheDelay)
{
    setType (FxSlot::Type::delay);
    rig.set ("S1_MIX", 1.0f);
    rig.set ("S1_DEL_TIME_L", 0.05f);
    rig.set ("S1_DEL_TIME_R", 0.05f);
    rig.set ("S1_DEL_FB", 0.5f);

    auto buffer = TestSignals::impulse (2, blockSize, { 0.5f, 0.5f });
    run (slot, buffer);

    setType (GetParam().inBetween);
    // One block runs with the other type selected. Reverb and bitcrusher are expected to clear the
    // delay, while none is expected to leave it intact.
    runSilence (blockSize);

    setType (FxSlot::Type::delay);
    // Covers samples 512 to 3583, which contain the first echo at sample 2205.
    const float echoes = runSilence (blockSize * 12).getMagnitude (0, blockSize * 12);

    if (GetParam().echoesSurvive)
        EXPECT_GT (echoes, 0.1f);
    else
        EXPECT_EQ (echoes, 0.0f);
}

INSTANTIATE_TEST_SUITE_P (
    FxSlot, FxSlotReselection,
    ::testing::Values (ReselectionCase { "ThroughReverbTheEchoesAreGone", FxSlot::Type::reverb, false },
                       ReselectionCase { "ThroughBitcrusherTheEchoesAreGone", FxSlot::Type::bitcrusher, false },
                       ReselectionCase { "ThroughNoneTheEchoesRemain", FxSlot::Type::none, true }),
    CaseName());

struct RouteCase
{
    const char* name;
    FxSlot::Type type;
    // Appended to "S1_" to form the destination of the LFO 1 route.
    const char* suffix;
    float depth;
    // True if the route must audibly change the output. False if the output must stay
    // bit-identical.
    bool changesSound;
};

// No fixture here: each case builds its own rig, because adding a route changes the rig's matrix.
class FxSlotModulation : public ::testing::TestWithParam<RouteCase> {};

TEST_P (FxSlotModulation, OnlyParametersReadThroughTheMatrixRespondToRoutes)
{
    const auto& param = GetParam();
    FxTestRig rig;
    rig.set ("S1_TYPE", (float) param.type);
    rig.set ("S1_MIX", 0.7f);
    // The delay times are set in every case. They only matter when the delay type is selected.
    rig.set ("S1_DEL_TIME_L", 0.002f);
    rig.set ("S1_DEL_TIME_R", 0.003f);
    rig.set ("S1_DEL_LINK", 0.0f);

    // Long enough for the reverb's combs to complete several passes.
    const auto input = TestSignals::noise (2, blockSize * 24);
    // Builds a fresh slot on each call, so both renders start from the same prepared state and
    // differ only by the route.
    auto render = [&]
    {
        FxSlot slot (rig.tree(), "S1_", &rig.matrix);
        slot.prepare (stereoSpec);
        auto buffer = input;
        TestSignals::inBlocks (buffer, blockSize, [&] (const auto& context) { slot.process (context); });
        return buffer;
    };

    const auto unrouted = render();
    // The route is added between the two renders. lfoValue defaults to 1, so the source is at full
    // value.
    rig.routeLfo1 (juce::String ("S1_") + param.suffix, param.depth);
    const auto routed = render();

    // Parameters marked plain must give identical output, which means the slot does not apply
    // matrix routes to them.
    if (param.changesSound)
        EXPECT_GT (TestSignals::maxDifference (routed, unrouted), 1.0e-3f);
    else
        EXPECT_EQ (TestSignals::maxDifference (routed, unrouted), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (
    FxSlot, FxSlotModulation,
    ::testing::Values (
        RouteCase { "Mix", FxSlot::Type::distortion, "MIX", -0.5f, true },
        RouteCase { "DelayTime", FxSlot::Type::delay, "DEL_TIME_L", 0.1f, true },
        RouteCase { "DelayFeedback", FxSlot::Type::delay, "DEL_FB", 0.4f, true },
        RouteCase { "DelayHighPass", FxSlot::Type::delay, "DEL_HP", 0.6f, true },
        RouteCase { "DelayLowPass", FxSlot::Type::delay, "DEL_LP", -0.6f, true },
        RouteCase { "DelayVolumeIsPlain", FxSlot::Type::delay, "DEL_VOL", -0.5f, false },
        RouteCase { "DelayLinkIsPlain", FxSlot::Type::delay, "DEL_LINK", 1.0f, false },
        RouteCase { "DelayPingPongIsPlain", FxSlot::Type::delay, "DEL_PINGPONG", 1.0f, false },
        RouteCase { "ReverbSize", FxSlot::Type::reverb, "REV_SIZE", 0.4f, true },
        RouteCase { "ReverbDamping", FxSlot::Type::reverb, "REV_DAMP", 0.4f, true },
        RouteCase { "ReverbWidth", FxSlot::Type::reverb, "REV_WIDTH", -0.8f, true },
        RouteCase { "ReverbFreezeIsPlain", FxSlot::Type::reverb, "REV_FREEZE", 1.0f, false },
        RouteCase { "DistortionDrive", FxSlot::Type::distortion, "DIST_DRIVE", 0.5f, true },
        RouteCase { "DistortionOutput", FxSlot::Type::distortion, "DIST_OUT", -0.5f, true },
        RouteCase { "DistortionTone", FxSlot::Type::distortion, "DIST_TONE", -0.5f, true },
        RouteCase { "DistortionCurveIsPlain", FxSlot::Type::distortion, "DIST_TYPE", 0.7f, false },
        RouteCase { "ChorusRateIsPlain", FxSlot::Type::chorus, "CHO_RATE", 0.5f, false },
        RouteCase { "ChorusDepthIsPlain", FxSlot::Type::chorus, "CHO_DEPTH", 0.5f, false },
        RouteCase { "ChorusDelayIsPlain", FxSlot::Type::chorus, "CHO_DELAY", 0.5f, false },
        RouteCase { "PhaserFrequencyIsPlain", FxSlot::Type::phaser, "PHA_FREQ", 0.3f, false },
        RouteCase { "PhaserFeedbackIsPlain", FxSlot::Type::phaser, "PHA_FB", 0.5f, false },
        RouteCase { "BitDepthIsPlain", FxSlot::Type::bitcrusher, "BIT_DEPTH", -0.8f, false },
        RouteCase { "BitHoldIsPlain", FxSlot::Type::bitcrusher, "BIT_DOWN", 0.5f, false },
        RouteCase { "BitOutputIsPlain", FxSlot::Type::bitcrusher, "BIT_OUT", 0.3f, false }),
    CaseName());
