#include "voice/LinearEnvelope.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    using Parameters = LinearEnvelope::Parameters;

    // Runs an envelope the way the processor does: the settings are given again at the start of
    // every block, whether they changed or not. Events happen before the sample they name.
    struct BlockRun
    {
        int blockSize = 512;
        int totalSamples = 0;
        std::function<Parameters (int sample)> settingsAt;
        int noteOffAt = -1;

        std::vector<float> render() const
        {
            LinearEnvelope envelope;
            envelope.setSampleRate (sampleRate);
            envelope.setParameters (settingsAt (0));
            envelope.noteOn();

            std::vector<float> levels;
            for (int i = 0; i < totalSamples; ++i)
            {
                if (i > 0 && i % blockSize == 0)
                    envelope.setParameters (settingsAt (i));
                if (i == noteOffAt)
                    envelope.noteOff();
                levels.push_back (envelope.getNextSample());
            }
            return levels;
        }
    };

    int samples (double seconds) { return (int) std::lround (seconds * sampleRate); }

    // Checks that levels fall in a straight line from their value just before `from` to 0 over
    // `length` samples, and stay at 0 after.
    void expectLinearFall (const std::vector<float>& levels, int from, int length)
    {
        ASSERT_GT (from, 0);
        ASSERT_LT (from + length + 2, (int) levels.size());
        const float start = levels[(size_t) from - 1];
        ASSERT_GT (start, 0.0f);

        for (int k = 0; k < length - 1; ++k)
        {
            const float expected = start * (1.0f - (float) (k + 1) / (float) length);
            ASSERT_NEAR (levels[(size_t) (from + k)], expected, 1.0e-4f) << "sample " << k << " of the release";
        }

        EXPECT_EQ (levels[(size_t) (from + length + 1)], 0.0f) << "ended after the release time";
    }

    const Parameters pluck { 0.005f, 2.0f, 0.0f, 0.5f };
}

TEST (LinearEnvelope, APluckReleasesOverItsReleaseTimeAtEveryBlockSize)
{
    const int releaseAt = samples (0.3);
    std::vector<std::vector<float>> runs;

    for (int blockSize : { 32, 512, 2048 })
    {
        BlockRun run { blockSize, samples (1.0), [] (int) { return pluck; }, releaseAt };
        runs.push_back (run.render());
        SCOPED_TRACE (blockSize);
        expectLinearFall (runs.back(), releaseAt, samples (0.5));
    }

    for (size_t r = 1; r < runs.size(); ++r)
        for (size_t i = 0; i < runs[0].size(); ++i)
            ASSERT_NEAR (runs[r][i], runs[0][i], 1.0e-6f) << "run " << r << ", sample " << i;
}

TEST (LinearEnvelope, AReleaseKeepsItsSlopeWhateverTheSustainDoes)
{
    // Released above the sustain level, released below it (the sustain is raised afterwards), and
    // a sustain that moves during the release: the fall follows the level the release began at.
    const struct
    {
        const char* label;
        float sustainBeforeRelease, sustainAfterRelease;
    } cases[] = {
        { "released above the sustain", 0.2f, 0.2f },
        { "sustain raised after the release", 0.2f, 0.9f },
        { "sustain dropped to 0 after the release", 0.6f, 0.0f },
    };

    const int releaseAt = samples (0.1); // halfway down a 0.2 s decay
    for (const auto& c : cases)
    {
        BlockRun run { 256, samples (1.0),
                       [&] (int sample) {
                           return Parameters { 0.001f, 0.2f, sample < releaseAt ? c.sustainBeforeRelease : c.sustainAfterRelease, 0.4f };
                       },
                       releaseAt };
        SCOPED_TRACE (c.label);
        expectLinearFall (run.render(), releaseAt, samples (0.4));
    }
}

TEST (LinearEnvelope, ANoteReleasedDuringItsAttackFallsFromTheLevelItReached)
{
    const Parameters slowAttack { 1.0f, 0.5f, 0.7f, 0.25f };
    const int releaseAt = samples (0.4);
    BlockRun run { 512, samples (1.0), [&] (int) { return slowAttack; }, releaseAt };
    const auto levels = run.render();

    EXPECT_NEAR (levels[(size_t) releaseAt - 1], 0.4f, 1.0e-4f);
    expectLinearFall (levels, releaseAt, samples (0.25));
}

TEST (LinearEnvelope, ANewReleaseTimeReaimsTheRestOfTheFall)
{
    // The release starts at 0.3 s with 0.5 s and the time changes 0.1 s into it: the release then
    // ends when the new time says, counted from its start.
    const int releaseAt = samples (0.3);
    const int changeAt = releaseAt + samples (0.1);

    const struct
    {
        const char* label;
        float newRelease;
        int endsAt;
    } cases[] = {
        { "longer", 1.0f, releaseAt + samples (1.0) },
        { "shorter", 0.2f, releaseAt + samples (0.2) },
        { "already over", 0.05f, changeAt + 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        BlockRun run { 480, samples (2.0),
                       [&] (int sample) { return Parameters { 0.005f, 2.0f, 0.0f, sample < changeAt ? 0.5f : c.newRelease }; },
                       releaseAt };
        ASSERT_EQ (changeAt % run.blockSize, 0) << "the change lands on a block start";
        const auto levels = run.render();

        const float atChange = levels[(size_t) changeAt - 1];
        EXPECT_NEAR (atChange, levels[(size_t) releaseAt - 1] * 0.8f, 1.0e-4f) << "first 0.1 s of 0.5 s";
        EXPECT_GT (levels[(size_t) c.endsAt - 2], 0.0f);
        EXPECT_EQ (levels[(size_t) c.endsAt], 0.0f);

        // Straight from the level at the change to 0 at the new end.
        const int remaining = c.endsAt - changeAt;
        const int middle = changeAt + remaining / 2;
        EXPECT_NEAR (levels[(size_t) middle], atChange * (1.0f - (float) (middle - changeAt + 1) / (float) remaining),
                     1.0e-4f);
    }
}

TEST (LinearEnvelope, AttackDecayAndSustainFollowJuceAdsrSampleForSample)
{
    // Settings that change every block, in the middle of the attack, the decay and the sustain.
    const auto settingsAt = [] (int block)
    {
        const float wobble = (float) (block % 7) / 7.0f;
        return Parameters { 0.02f + 0.03f * wobble, 0.05f + 0.1f * wobble, 0.3f + 0.5f * wobble, 0.3f };
    };

    LinearEnvelope envelope;
    juce::ADSR reference;
    envelope.setSampleRate (sampleRate);
    reference.setSampleRate (sampleRate);

    for (int restart = 0; restart < 2; ++restart) // the second note starts from the sustain level
    {
        envelope.setParameters (settingsAt (0));
        reference.setParameters (settingsAt (0));
        envelope.noteOn();
        reference.noteOn();

        for (int i = 0; i < samples (0.5); ++i)
        {
            if (i % 64 == 0)
            {
                envelope.setParameters (settingsAt (i / 64));
                reference.setParameters (settingsAt (i / 64));
            }
            ASSERT_EQ (envelope.getNextSample(), reference.getNextSample()) << "note " << restart << ", sample " << i;
        }
    }
}

TEST (LinearEnvelope, ZeroTimesSkipTheirSegments)
{
    const struct
    {
        const char* label;
        Parameters settings;
        float firstValue;
    } cases[] = {
        { "no attack starts the decay at full level", { 0.0f, 0.1f, 0.5f, 0.1f }, 1.0f - 0.5f / 4800.0f },
        { "no attack, full sustain holds at once", { 0.0f, 0.1f, 1.0f, 0.1f }, 1.0f },
        { "no attack, no decay holds the sustain", { 0.0f, 0.0f, 0.4f, 0.1f }, 0.4f },
    };

    for (const auto& c : cases)
    {
        LinearEnvelope envelope;
        envelope.setSampleRate (sampleRate);
        envelope.setParameters (c.settings);
        envelope.noteOn();
        EXPECT_NEAR (envelope.getNextSample(), c.firstValue, 1.0e-6f) << c.label;
    }

    LinearEnvelope envelope;
    envelope.setSampleRate (sampleRate);
    envelope.setParameters ({ 0.0f, 0.1f, 0.5f, 0.0f });
    envelope.noteOn();
    envelope.getNextSample();
    envelope.noteOff();
    EXPECT_FALSE (envelope.isActive()) << "no release time ends at once";
    EXPECT_EQ (envelope.getNextSample(), 0.0f);
}

TEST (LinearEnvelope, IdleEnvelopeIgnoresTheReleaseAndStaysSilent)
{
    LinearEnvelope envelope;
    envelope.setSampleRate (sampleRate);
    envelope.setParameters (pluck);
    envelope.noteOff();

    EXPECT_FALSE (envelope.isActive());
    EXPECT_EQ (envelope.getNextSample(), 0.0f);
}
