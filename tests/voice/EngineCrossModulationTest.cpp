#include "SynthRig.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// With an FM engine mix of 1 an engine's oscillators are phase-modulated by the other engine's
// output of the previous sample, and both previous outputs are 0 again when a note starts. The
// voice is compared with its two engines and its envelope run side by side by hand, through a
// note, its release and a new note on the same voice while the old one is still releasing.

namespace
{
    constexpr int blockSize = 256;
    constexpr int releaseBlock = 20, restartBlock = 22, numBlocks = 32;
    constexpr juce::int64 noiseSeed = 100;

    struct CrossCase
    {
        const char* name;
        bool engine1FollowsEngine2, engine2FollowsEngine1;
    };

    void PrintTo (const CrossCase& c, std::ostream* stream) { *stream << c.name; }

    // Engine 1 plays the note, engine 2 a fifth above it; a modulated engine takes all of its
    // modulator from the other engine, at an amount that swings the phase by up to 2.4 cycles.
    void configure (SynthRig& rig, const CrossCase& c, float amount)
    {
        rig.engine2.on = true;
        rig.engine2.osc[0].level = 0.0f;
        rig.engine2.osc[0].tune = 7.0f;

        const std::pair<EngineParams*, bool> engines[] = { { &rig.engine1, c.engine1FollowsEngine2 },
                                                           { &rig.engine2, c.engine2FollowsEngine1 } };
        for (const auto& [engine, follows] : engines)
        {
            engine->fmSourceMix = 1.0f;
            engine->fmEngineMix = follows ? 1.0f : 0.0f;
            engine->osc[0].fmAmount = follows ? amount : 0.0f;
        }
    }

    std::vector<float> renderVoice (const CrossCase& c)
    {
        SynthRig rig (48000.0, blockSize);
        rig.setMode (ParameterChoices::VoiceMode::mono); // every note on voice 0
        configure (rig, c, 0.3f);
        rig.voice (0).setNoiseSeeds (noiseSeed);

        std::vector<float> output;
        for (int block = 0; block < numBlocks; ++block)
        {
            if (block == 0 || block == restartBlock)
                rig.noteOn (60);
            if (block == releaseBlock)
                rig.noteOff (60);
            const auto& out = rig.renderBlock();
            output.insert (output.end(), out.getReadPointer (0), out.getReadPointer (0) + blockSize);
        }
        return output;
    }

    // The voice's sample loop written out: both engines from the previous sample's outputs,
    // filters off with everything into filter 1 at volume 0.8 and centred, so each side
    // carries 0.4 x (engine 1 + engine 2) x envelope.
    std::vector<float> renderByHand (const CrossCase& c, float amount)
    {
        SynthRig settings; // the same engine and envelope settings the voice receives
        configure (settings, c, amount);
        const double sampleRate = 48000.0;

        VoiceEngine engine1, engine2;
        engine1.prepare (sampleRate);
        engine2.prepare (sampleRate);
        engine1.setNoiseSeeds (noiseSeed, noiseSeed + 1);
        engine2.setNoiseSeeds (noiseSeed + 2, noiseSeed + 3);
        engine1.setBlockParameters (settings.engine1);
        engine2.setBlockParameters (settings.engine2);

        AmpEnvelope envelope;
        envelope.prepare (sampleRate);
        envelope.setParameters (settings.attack, settings.decay, settings.sustain, settings.release, false, nullptr, nullptr);

        float previous1 = 0.0f, previous2 = 0.0f;
        std::vector<float> output;
        for (int n = 0; n < numBlocks * blockSize; ++n)
        {
            if (n == releaseBlock * blockSize)
                envelope.release();
            if (n == 0 || n == restartBlock * blockSize)
            {
                if (n != 0)
                    envelope.release(); // the same note again first releases the sounding one
                previous1 = previous2 = 0.0f;
                envelope.start();
            }

            engine1.setBaseFrequency (SynthVoice::noteFrequency (60));
            engine2.setBaseFrequency (SynthVoice::noteFrequency (60));
            envelope.advanceCounters();
            engine1.advanceSmoothers();
            engine2.advanceSmoothers();

            const float out1 = engine1.process (previous2);
            const float out2 = engine2.process (previous1);
            previous1 = out1;
            previous2 = out2;

            output.push_back (0.5f * (0.8f * (out1 + out2)) * envelope.nextValue());
        }
        return output;
    }
}

class EngineCrossModulation : public ::testing::TestWithParam<CrossCase> {};

TEST_P (EngineCrossModulation, TakesTheOtherEnginesPreviousSampleAndStartsFromZero)
{
    const auto& c = GetParam();
    const auto voice = renderVoice (c);
    const auto expected = renderByHand (c, 0.3f);

    for (size_t n = 0; n < voice.size(); ++n)
        ASSERT_NEAR (voice[n], expected[n], 1.0e-6f) << "sample " << n;

    // The modulation is plainly audible: without it the output would be far from this.
    const auto unmodulated = renderByHand (c, 0.0f);
    float largestChange = 0.0f;
    for (size_t n = 0; n < voice.size(); ++n)
        largestChange = std::max (largestChange, std::abs (voice[n] - unmodulated[n]));
    EXPECT_GT (largestChange, 0.1f);
}

INSTANTIATE_TEST_SUITE_P (
    VoiceEngine, EngineCrossModulation,
    ::testing::Values (CrossCase { "EngineOneFollowsEngineTwo", true, false },
                       CrossCase { "EngineTwoFollowsEngineOne", false, true },
                       CrossCase { "BothWays", true, true }),
    CaseName());
