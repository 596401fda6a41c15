/*
 * Drives the whole processor through ProcessorHarness and checks modulation from outside. Synced
 * LFOs follow the host tempo, with 120 BPM as the fallback, and a playing host sets the LFO phase
 * from its beat position. Free and rate-modulated LFOs advance by the expected amounts,
 * re-preparing resets the LFOs but not routes or envelopes, and only some parameters respond to
 * matrix routes. FixedPlayHead gives each test a transport it can change between blocks, and
 * makeLfo2ConstantPlusOne turns LFO 2, route source 1, into a constant +1 so a route applies its
 * full depth.
 */
#include "support/CaseName.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace
{
    // A host transport whose fields the test sets between blocks.
    class FixedPlayHead : public juce::AudioPlayHead
    {
    public:
        // Returns an empty Optional when hasPosition is false, so the processor sees a play head
        // without a position. Tempo and beat position are filled only when set, so an unset bpm
        // reaches the processor as missing rather than as zero.
        juce::Optional<PositionInfo> getPosition() const override
        {
            if (! hasPosition)
                return {};

            PositionInfo info;
            if (bpm)
                info.setBpm (*bpm);
            if (ppq)
                info.setPpqPosition (*ppq);
            info.setIsPlaying (playing);
            return info;
        }

        bool hasPosition = true;
        std::optional<double> bpm;
        std::optional<double> ppq;
        bool playing = false;
    };

    // Renders numBlocks consecutive blocks, so the elapsed time is blockSize × numBlocks samples,
    // e.g. 500 × 6 = 3000.
    void renderInBlocksOf (ProcessorHarness& h, int blockSize, int numBlocks)
    {
        for (int i = 0; i < numBlocks; ++i)
            h.renderBlock (blockSize);
    }

    // LFO 2 as a constant +1 source: a square of 99 % duty at the lowest rate stays high for 99 s.
    void makeLfo2ConstantPlusOne (ProcessorHarness& h)
    {
        h.setParameter ("LFO2_WAVE", 3.0f);
        h.setParameter ("LFO2_SYMMETRY", 0.99f);
        h.setParameter ("LFO2_RATE_HZ", 0.01f);
    }
}

//==============================================================================
// Tempo and position reach the LFOs from the host, with 120 BPM as the fallback.

struct TempoCase
{
    const char* name;
    bool attachPlayHead;
    bool hasPosition;
    std::optional<double> bpm;
    // At 60 BPM the expected phase is half the 120 BPM value, so the phase advance scales with
    // tempo. Zero, negative and missing tempos all expect the 120 BPM value.
    float expectedPhase; // of a synced "1/4" LFO after 3000 samples at 48 kHz
};

class LfoTransport : public ::testing::TestWithParam<TempoCase> {};

TEST_P (LfoTransport, SyncedQuarterRunsAtTheHostTempoOr120)
{
    const auto& c = GetParam();
    FixedPlayHead playHead; // outlives the processor that points to it
    ProcessorHarness h;
    playHead.hasPosition = c.hasPosition;
    playHead.bpm = c.bpm;
    playHead.ppq = 3.7; // ignored while the host is stopped
    if (c.attachPlayHead)
        h.processor.setPlayHead (&playHead);

    h.setParameter ("LFO1_SYNC", 1.0f);
    h.setParameter ("LFO1_DIVISION", 4.0f);
    renderInBlocksOf (h, 500, 6);

    EXPECT_NEAR (h.processor.getLfo (0).getPhase(), c.expectedPhase, 1.0e-4f);
}

INSTANTIATE_TEST_SUITE_P (
    Processor, LfoTransport,
    ::testing::Values (
        TempoCase { "NoPlayHead", false, false, std::nullopt, 0.5f },
        TempoCase { "PlayHeadWithoutPosition", true, false, std::nullopt, 0.5f },
        TempoCase { "PositionWithoutTempo", true, true, std::nullopt, 0.5f },
        TempoCase { "HostTempo60", true, true, 60.0, 0.25f },
        TempoCase { "HostTempoZero", true, true, 0.0, 0.5f },
        TempoCase { "HostTempoNegative", true, true, -30.0, 0.5f }),
    CaseName());

// With a phase offset of 0.25 the first block outputs +1, and a raw phase of 0.5 outputs −1, so
// getPhase reports the phase before the offset while getOutput includes it. The jump from beat 0
// to 10.5 shows the phase is taken from the host position each block rather than accumulated.
TEST (LfoTransport, PlayingHostLocksThePhaseToTheBeatEveryBlock)
{
    FixedPlayHead playHead;
    ProcessorHarness h;
    playHead.bpm = 120.0;
    playHead.ppq = 0.0;
    playHead.playing = true;
    h.processor.setPlayHead (&playHead);

    h.setParameter ("LFO1_SYNC", 1.0f);
    h.setParameter ("LFO1_DIVISION", 0.0f); // "1/1"
    h.setParameter ("LFO1_PHASE", 0.25f);

    h.renderBlock (1);
    EXPECT_NEAR (h.processor.getLfo (0).getOutput(), 1.0f, 1.0e-5f);
    // Matrix source 0 carries LFO 1's output.
    EXPECT_NEAR (h.processor.modMatrix.getSourceValue (0), 1.0f, 1.0e-5f);

    playHead.ppq = 10.5;
    h.renderBlock (1);
    EXPECT_NEAR (h.processor.getLfo (0).getPhase(), 0.5f, 1.0e-5f);
    EXPECT_NEAR (h.processor.getLfo (0).getOutput(), -1.0f, 1.0e-5f);
}

//==============================================================================

TEST (LfoThroughProcessor, FreeOneHertzSinePeaksAfterAQuarterSecond)
{
    ProcessorHarness h;
    // 24 × 500 = 12000 samples, a quarter second at 48 kHz: a quarter cycle of the default 1 Hz
    // sine, which is its peak.
    renderInBlocksOf (h, 500, 24);

    EXPECT_NEAR (h.processor.getLfo (0).getOutput(), 1.0f, 1.0e-4f);
    EXPECT_NEAR (h.processor.modMatrix.getSourceValue (0), 1.0f, 1.0e-4f);
}

TEST (LfoThroughProcessor, ModulatedRateClampsAtTheTopAndActsFromTheNextBlock)
{
    ProcessorHarness h;
    makeLfo2ConstantPlusOne (h);
    h.processor.modMatrix.addRoute (1, "LFO1_RATE_HZ", 1.0f); // 1 Hz pushed past 20 Hz: clamped to 20

    h.renderBlock (512);
    const float afterFirst = h.processor.getLfo (0).getPhase();
    EXPECT_NEAR (afterFirst, 512.0f / 48000.0f, 1.0e-6f); // LFO 2 was still 0 when this block read the rate

    h.renderBlock (512);
    // The second block runs at the clamped 20 Hz and adds 20 × 512 / 48000 ≈ 0.213 of a cycle on
    // top of the first block's 512 / 48000 ≈ 0.0107.
    EXPECT_NEAR (h.processor.getLfo (0).getPhase(), afterFirst + 20.0f * 512.0f / 48000.0f, 1.0e-5f);
}

TEST (LfoThroughProcessor, RePrepareResetsTheLfosButKeepsRoutesAndEnvelopes)
{
    ProcessorHarness h;
    h.setParameter ("MODENV1_A", 0.0f);
    h.setParameter ("MODENV1_D", 5.0f);
    h.setParameter ("MODENV1_S", 0.0f);
    h.processor.modMatrix.addRoute (3, "F1_RES", 0.3f);
    h.noteOn (60);
    renderInBlocksOf (h, 512, 4);
    const float envelopeBefore = h.processor.getModEnv1Display();
    ASSERT_GT (h.processor.getLfo (0).getPhase(), 0.0f);
    // With a 5 s decay from 1 and sustain 0, the envelope loses about 512 / (5 × 48000) ≈ 0.002
    // per block, so after these blocks it is still above 0.9.
    ASSERT_GT (envelopeBefore, 0.9f);

    h.processor.prepareToPlay (48000.0, 512);

    EXPECT_EQ (h.processor.getLfo (0).getPhase(), 0.0f);
    EXPECT_EQ (h.processor.getLfo (0).getOutput(), 0.0f);
    EXPECT_EQ (h.processor.modMatrix.getRoutes().size(), 2u);

    h.renderBlock (512);
    const float envelopeAfter = h.processor.getModEnv1Display();
    EXPECT_LT (envelopeAfter, envelopeBefore); // still decaying from where it was, not restarted
    // One more block of decay is about 0.002, well inside the 0.01 margin. An envelope restarted
    // with attack 0 would be back near 1 and fail the check above.
    EXPECT_GT (envelopeAfter, envelopeBefore - 0.01f);
}

//==============================================================================
// Which parameters respond to routes. Two identical processors, one with a route from a
// constant +1 source; a parameter read through the matrix changes what the LFOs and the
// modulation envelopes produce, a plain one must leave every observable value identical.

struct DestinationCase
{
    const char* name;
    const char* dest;
    float depth;
    std::vector<std::pair<const char*, float>> settings;
    bool readThroughMatrix;
};

class RouteDestination : public ::testing::TestWithParam<DestinationCase>
{
protected:
    struct Observed
    {
        float lfoPhase, lfoOutput, envelope;
    };

    // Each call builds its own processor, so the plain and routed runs start from the same state
    // and differ only by the route.
    static Observed run (const DestinationCase& c, bool withRoute)
    {
        ProcessorHarness h;
        makeLfo2ConstantPlusOne (h);
        for (const auto& [id, value] : c.settings)
            h.setParameter (id, value);
        if (withRoute)
            h.processor.modMatrix.addRoute (1, c.dest, c.depth);

        h.noteOn (60);
        renderInBlocksOf (h, 512, 4);
        return { h.processor.getLfo (0).getPhase(), h.processor.getLfo (0).getOutput(),
                 h.processor.getModEnv1Display() };
    }
};

TEST_P (RouteDestination, RespondsOnlyWhenReadThroughTheMatrix)
{
    const auto& c = GetParam();
    const auto plain = run (c, false);
    const auto routed = run (c, true);

    // Exact float comparison: both runs are deterministic, so any difference at all comes from the
    // route.
    const bool changed = plain.lfoPhase != routed.lfoPhase || plain.lfoOutput != routed.lfoOutput
                         || plain.envelope != routed.envelope;
    EXPECT_EQ (changed, c.readThroughMatrix);
}

// Symmetry and smooth are set up on Triangle and Saw, wave indices 1 and 2. The division case
// turns sync on so the division is in use. The sustain case holds sustain at 1, so a depth of −1
// would show if sustain were read through the matrix.
INSTANTIATE_TEST_SUITE_P (
    Processor, RouteDestination,
    ::testing::Values (
        DestinationCase { "LfoRate", "LFO1_RATE_HZ", 0.5f, {}, true },
        DestinationCase { "LfoSymmetry", "LFO1_SYMMETRY", 0.4f, { { "LFO1_WAVE", 1.0f } }, true },
        DestinationCase { "LfoSmooth", "LFO1_SMOOTH", 1.0f, { { "LFO1_WAVE", 2.0f } }, true },
        DestinationCase { "LfoPhase", "LFO1_PHASE", 0.5f, {}, true },
        DestinationCase { "LfoSyncIsPlain", "LFO1_SYNC", 1.0f, {}, false },
        DestinationCase { "LfoDivisionIsPlain", "LFO1_DIVISION", -1.0f, { { "LFO1_SYNC", 1.0f } }, false },
        DestinationCase { "LfoWaveIsPlain", "LFO1_WAVE", 0.5f, {}, false },
        DestinationCase { "LfoUnipolarIsPlain", "LFO1_UNIPOLAR", 1.0f, {}, false },
        DestinationCase { "ModEnvelopeAttackIsPlain", "MODENV1_A", 1.0f, { { "MODENV1_A", 0.5f } }, false },
        DestinationCase { "ModEnvelopeSustainIsPlain", "MODENV1_S", -1.0f,
                          { { "MODENV1_A", 0.0f }, { "MODENV1_D", 0.001f }, { "MODENV1_S", 1.0f } }, false }),
    CaseName());
