#include "voice/AmpEnvelope.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double sampleRate = 48000.0;

    class Envelope : public ::testing::Test
    {
    protected:
        void configure (float a, float d, float s, float r, bool adr = false)
        {
            envelope.setParameters (a, d, s, r, adr, &seconds, &stage);
        }

        // One sample as the voice runs it: counters first, then the value.
        float step()
        {
            envelope.advanceCounters();
            return envelope.nextValue();
        }

        float run (int n)
        {
            float value = 0.0f;
            for (int i = 0; i < n; ++i)
                value = step();
            return value;
        }

        // Samples until the envelope is idle (at most limit).
        int samplesUntilIdle (int limit = 10 * 48000)
        {
            int n = 0;
            while (envelope.isActive() && n < limit)
            {
                step();
                ++n;
            }
            return n;
        }

        Envelope() { envelope.prepare (sampleRate); }

        AmpEnvelope envelope;
        std::atomic<float> seconds { -1.0f };
        std::atomic<int> stage { -1 };
    };
}

TEST_F (Envelope, DefaultsReachFullLevelAfterFiveMillisecondsAndEndTwoTenthsAfterRelease)
{
    configure (0.005f, 0.1f, 1.0f, 0.2f);
    envelope.start();

    int rise = 1;
    while (step() < 1.0f && rise < 1000)
        ++rise;
    EXPECT_NEAR (rise, 240, 1);
    EXPECT_EQ (run (48000), 1.0f) << "held at the sustain level";

    envelope.release();
    EXPECT_NEAR (samplesUntilIdle(), 9600, 1);
    EXPECT_EQ (envelope.getLevel(), 0.0f);
}

struct MinimumCase
{
    const char* name;
    float a, d, r;
    float expectedA, expectedD, expectedR;
};

class EnvelopeMinimum : public ::testing::TestWithParam<MinimumCase> {};

TEST_P (EnvelopeMinimum, TimesNeverGoBelowTheirFloors)
{
    const auto& c = GetParam();
    AmpEnvelope envelope;
    envelope.prepare (sampleRate);
    envelope.setParameters (c.a, c.d, 0.5f, c.r, false, nullptr, nullptr);

    EXPECT_EQ (envelope.getSettings().attack, c.expectedA);
    EXPECT_EQ (envelope.getSettings().decay, c.expectedD);
    EXPECT_EQ (envelope.getSettings().release, c.expectedR);
}

INSTANTIATE_TEST_SUITE_P (Floors, EnvelopeMinimum,
                          ::testing::Values (MinimumCase { "AllZero", 0.0f, 0.0f, 0.0f, 0.0001f, 0.001f, 0.001f },
                                             MinimumCase { "JustAbove", 0.0002f, 0.002f, 0.003f, 0.0002f, 0.002f, 0.003f },
                                             MinimumCase { "Negative", -1.0f, -1.0f, -1.0f, 0.0001f, 0.001f, 0.001f }),
                          CaseName());

TEST_F (Envelope, ZeroAttackStillRisesOverATenthOfAMillisecond)
{
    configure (0.0f, 0.1f, 1.0f, 0.1f);
    envelope.start();

    const float first = step();
    EXPECT_NEAR (first, 1.0f / 4.8f, 1.0e-6f);
    EXPECT_EQ (run (4), 1.0f);
}

TEST_F (Envelope, AdrReleasesItselfOnTheHoldSampleWhetherTheKeyIsDownOrNot)
{
    for (const bool keyReleasedEarly : { false, true })
    {
        configure (0.25f, 0.5f, 0.3f, 0.1f, true);
        envelope.start();
        ASSERT_EQ (envelope.getHoldSamples(), 36000);

        run (1000);
        if (keyReleasedEarly)
            envelope.release(); // ignored in ADR mode
        EXPECT_FALSE (envelope.isReleased());

        const float before = run (34999); // 35999 samples so far
        EXPECT_FALSE (envelope.isReleased());
        EXPECT_NEAR (before, 0.3f, 1.0e-3f);

        envelope.advanceCounters(); // sample 36000: the release starts before its value is taken
        EXPECT_TRUE (envelope.isReleased());
        EXPECT_LT (envelope.nextValue(), before);

        EXPECT_NEAR (samplesUntilIdle(), 4800, 2);
    }
}

TEST_F (Envelope, AdrSwitchedOnAfterTheHoldLengthReleasesAtOnce)
{
    configure (0.01f, 0.01f, 0.5f, 0.05f);
    envelope.start();
    run (48000);

    configure (0.01f, 0.01f, 0.5f, 0.05f, true);
    step();
    EXPECT_TRUE (envelope.isReleased());
}

TEST_F (Envelope, AdrSelfReleaseKeepsItsLengthAtEveryBlockSizeAndSustain)
{
    // ADR mode with the settings given every block, as the voice gets them, and the sustain
    // pulled to 0 during the release: the release still runs from the hold sample for 0.1 s.
    for (const int blockSize : { 32, 512, 2048 })
    {
        AmpEnvelope adr;
        adr.prepare (sampleRate);
        adr.setParameters (0.25f, 0.5f, 0.3f, 0.1f, true, nullptr, nullptr);
        adr.start();

        int releasedAt = -1, idleAt = -1;
        for (int i = 0; i < 48000 && idleAt < 0; ++i)
        {
            if (i % blockSize == 0)
                adr.setParameters (0.25f, 0.5f, adr.isReleased() ? 0.0f : 0.3f, 0.1f, true, nullptr, nullptr);

            adr.advanceCounters();
            adr.nextValue();
            if (releasedAt < 0 && adr.isReleased())
                releasedAt = i;
            if (! adr.isActive())
                idleAt = i;
        }

        EXPECT_EQ (releasedAt, 35999) << blockSize << ": the 36000th sample";
        EXPECT_NEAR (idleAt - releasedAt, 4800, 1) << blockSize;
    }
}

TEST_F (Envelope, ReleaseTimeChangeDuringTheReleaseSetsWhenItEnds)
{
    configure (0.001f, 1.0f, 0.0f, 1.0f);
    envelope.start();
    run (4800);
    envelope.release();
    run (4800); // a tenth of the way down

    configure (0.001f, 1.0f, 0.0f, 0.5f); // the next block: the release now ends 0.5 s after it began

    EXPECT_NEAR (samplesUntilIdle(), 24000 - 4800, 1);
}

TEST_F (Envelope, StartFromACurrentLevelAttacksFromThere)
{
    configure (1.0f, 0.1f, 1.0f, 0.1f);
    envelope.start();
    const float level = run (33600);
    ASSERT_NEAR (level, 0.7f, 1.0e-3f);

    envelope.start();

    EXPECT_NEAR (step(), level + 1.0f / 48000.0f, 1.0e-6f);
}

TEST_F (Envelope, DisplayShowsHeldThenReleasedStageWithTheirSeconds)
{
    configure (0.01f, 0.1f, 0.8f, 0.5f);
    envelope.start();
    run (4800);
    envelope.publishDisplay();
    EXPECT_EQ (stage.load(), 1);
    EXPECT_FLOAT_EQ (seconds.load(), 0.1f);

    envelope.release();
    run (2400);
    envelope.publishDisplay();
    EXPECT_EQ (stage.load(), 2);
    EXPECT_FLOAT_EQ (seconds.load(), 0.05f);

    samplesUntilIdle();
    stage = 7;
    envelope.publishDisplay();
    EXPECT_EQ (stage.load(), 7) << "an idle envelope leaves the display alone";
}

// render (levels, n) stands for n single steps; at rest it takes a few steps instead of n. Two
// envelopes driven through the same course, one step by step and one in chunks, must agree on
// every value and every counter, whatever stage a chunk starts in.
struct ChunkCase
{
    const char* name;
    float attack, decay, sustain, release;
    bool adr;
    int releaseAfter; // samples after the start at which the key goes up (-1: never)
};

void PrintTo (const ChunkCase& c, std::ostream* stream) { *stream << c.name; }

class EnvelopeChunks : public ::testing::TestWithParam<ChunkCase> {};

TEST_P (EnvelopeChunks, RenderingAChunkEqualsSteppingThroughIt)
{
    const auto& c = GetParam();
    std::atomic<float> seconds { 0.0f };
    std::atomic<int> stage { 0 };
    AmpEnvelope stepped, chunked;
    for (auto* e : { &stepped, &chunked })
    {
        e->prepare (sampleRate);
        e->setParameters (c.attack, c.decay, c.sustain, c.release, c.adr, &seconds, &stage);
    }

    const int chunkLengths[] = { 1, 7, 32, 100, 512 };
    int position = 0, chunkIndex = 0;
    const int startAt = 300; // idle before the note, as a voice that was never played
    float levels[512];

    while (position < 48000)
    {
        int length = chunkLengths[chunkIndex++ % 5];
        // Note start and key release fall between chunks, as they do between rendered ranges.
        for (const int event : { startAt, startAt + c.releaseAfter })
            if (event > position && event < position + length && (event != startAt + c.releaseAfter || c.releaseAfter >= 0))
                length = event - position;

        if (position == startAt)
            for (auto* e : { &stepped, &chunked })
                e->start();
        if (c.releaseAfter >= 0 && position == startAt + c.releaseAfter)
            for (auto* e : { &stepped, &chunked })
                e->release();

        chunked.render (levels, length);
        for (int i = 0; i < length; ++i)
        {
            stepped.advanceCounters();
            ASSERT_EQ (levels[i], stepped.nextValue()) << "sample " << position + i;
        }
        position += length;

        ASSERT_EQ (chunked.getSamplesSinceStart(), stepped.getSamplesSinceStart()) << "at " << position;
        ASSERT_EQ (chunked.getSamplesSinceRelease(), stepped.getSamplesSinceRelease()) << "at " << position;
        ASSERT_EQ (chunked.isReleased(), stepped.isReleased()) << "at " << position;
        ASSERT_EQ (chunked.getLevel(), stepped.getLevel()) << "at " << position;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Courses, EnvelopeChunks,
    ::testing::Values (
        ChunkCase { "HeldAtSustainThenReleased", 0.01f, 0.05f, 0.6f, 0.1f, false, 20000 },
        ChunkCase { "NeverReleased", 0.002f, 0.02f, 0.8f, 0.1f, false, -1 },
        ChunkCase { "ZeroSustainStaysActive", 0.005f, 0.01f, 0.0f, 0.05f, false, 30000 },
        ChunkCase { "AdrReleasesInsideAChunk", 0.003f, 0.0101f, 0.5f, 0.02f, true, -1 },
        ChunkCase { "AdrIgnoresTheKey", 0.02f, 0.2f, 1.0f, 0.05f, true, 500 }),
    CaseName());
