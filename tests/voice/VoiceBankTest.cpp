// The voice bank renders the eight voices side by side and skips work that cannot change a
// sample. Whatever it skips, the output must be exactly, bit for bit, what the voices give when
// each renders its own range sample by sample: these phrases play through the whole processor
// once each way and compare every sample.
#include "SynthRig.h"

#include "support/CaseName.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;

    struct Event
    {
        double seconds;
        int note;           // 0 for a parameter change
        float velocity;     // 0 for a note-off
        const char* parameter = nullptr;
        float value = 0.0f;
    };

    using Phrase = std::vector<Event>;

    Event on (double seconds, int note, float velocity = 0.8f) { return { seconds, note, velocity }; }
    Event off (double seconds, int note) { return { seconds, note, 0.0f }; }
    Event set (double seconds, const char* id, float value) { return { seconds, 0, 0.0f, id, value }; }

    // Notes start on voices that were free for a few milliseconds, for a tenth of a second and
    // for one and a half seconds; all eight voices sound at once, one note returns while its
    // first voice is still releasing.
    Phrase freeVoicesPhrase()
    {
        Phrase phrase { on (0.0, 60), on (0.0, 64), on (0.0, 67), off (0.15, 60), off (0.15, 64), off (0.15, 67),
                        on (0.2, 72, 0.5f), off (0.25, 72) };
        for (int k = 0; k < 8; ++k)
        {
            phrase.push_back (on (0.36 + 0.002 * k, 48 + 3 * k, 0.3f + 0.08f * (float) k));
            phrase.push_back (off (0.6, 48 + 3 * k));
        }
        for (const auto& event : { on (0.85, 62), off (0.9, 62), on (2.4, 65), on (2.4, 69), off (2.6, 65),
                                   on (2.601, 65, 1.0f), off (2.7, 69), off (2.8, 65) })
            phrase.push_back (event);
        return phrase;
    }

    void setAll (ProcessorHarness& h, std::initializer_list<std::pair<const char*, float>> values)
    {
        for (const auto& [id, value] : values)
            h.setParameter (id, value);
    }

    struct BankCase
    {
        const char* name;
        std::function<void (ProcessorHarness&)> sound;
        std::function<Phrase()> phrase;
        double seconds;
        int blockSize;
        bool randomBlockSizes;
        int numChannels;
    };

    void PrintTo (const BankCase& c, std::ostream* stream) { *stream << c.name; }

    void everyWaveCrossModulated (ProcessorHarness& h)
    {
        setAll (h, { { "E1_O1_WAVE", 2 }, { "E1_O2_WAVE", 4 }, { "E1_O2_WIDTH", 0.3f }, { "E1_O2_LEVEL", -6 },
                     { "E1_O3_WAVE", 1 }, { "E1_O3_WIDTH", 0.8f }, { "E1_O3_LEVEL", -9 }, { "E1_O3_COARSE", 7 },
                     { "E1_O1_FM_AMT", 0.4f }, { "E1_O2_FM_AMT", 0.2f }, { "E1_FM_SOURCE_MIX", 0.6f },
                     { "E1_FM_ENGINE_MIX", 0.3f }, { "E1_NOISE_VOL", -24 }, { "E1_NOISE_COLOR", 0.2f },
                     { "E2_ON", 1 }, { "E2_COARSE", -12 }, { "E2_O1_WAVE", 0 }, { "E2_O2_WAVE", 3 },
                     { "E2_O2_LEVEL", -3 }, { "E2_O2_FM_AMT", 0.5f }, { "E2_FM_ENGINE_MIX", 0.7f },
                     { "E2_NOISE_VOL", -30 }, { "E2_NOISE_COLOR", 0.9f },
                     { "F1_TYPE", 1 }, { "F1_CUTOFF", 300 }, { "F1_RES", 10 },
                     { "F2_ON", 1 }, { "F2_TYPE", 2 }, { "F2_CUTOFF", 1500 }, { "F2_RES", 10 },
                     { "E2_FILTER_MIX", 0.6f }, { "FILTER_ROUTING", 0.5f }, { "F2_PAN", 0.7f },
                     { "GLIDE_MODE", 0 }, { "GLIDE_TIME", 80 } });
    }

    // Both filters walk through every type at the largest resonance while the phrase plays.
    Phrase everyFilterTypePhrase()
    {
        auto phrase = freeVoicesPhrase();
        const std::pair<int, int> types[] = { { 0, 1 }, { 1, 2 }, { 2, 0 }, { 0, 0 }, { 1, 1 }, { 2, 2 } };
        for (int i = 0; i < 6; ++i)
        {
            phrase.push_back (set (0.5 * i, "F1_TYPE", (float) types[i].first));
            phrase.push_back (set (0.5 * i, "F2_TYPE", (float) types[i].second));
        }
        return phrase;
    }

    // Levels, FM amounts and mixes ramp to and from exactly 0 (and 1) while notes play and while
    // every voice is free: the modulating noise is jumped over while it cannot be heard and
    // drawn again when it can.
    Phrase rampsThroughZeroPhrase()
    {
        auto phrase = freeVoicesPhrase();
        for (const auto& event : { set (0.1, "E1_O1_LEVEL", -70), set (0.3, "E1_O1_LEVEL", 0),
                                   set (0.05, "E1_O1_FM_AMT", 0), set (0.7, "E1_O1_FM_AMT", 0.6f),
                                   set (0.2, "E1_FM_SOURCE_MIX", 1), set (1.2, "E1_FM_SOURCE_MIX", 0.2f),
                                   set (1.0, "E1_NOISE_VOL", -70), set (2.45, "E1_NOISE_VOL", -12),
                                   set (1.5, "E1_VOL", -70), set (2.3, "E1_VOL", 0), set (2.5, "E1_NOISE_COLOR", 0.5f) })
            phrase.push_back (event);
        return phrase;
    }

    // The engine falls silent while every voice is free: the filters ring on (their state must
    // keep moving) until they come to rest at exactly 0. Sound returns just before the next
    // notes, so that any state the filters were wrongly left in is still heard.
    Phrase silenceAndBackPhrase()
    {
        auto phrase = freeVoicesPhrase();
        phrase.push_back (set (0.95, "E1_VOL", -70));
        phrase.push_back (set (2.395, "E1_VOL", 0));
        return phrase;
    }

    std::vector<BankCase> bankCases()
    {
        const auto none = [] (ProcessorHarness&) {};
        return {
            { "DefaultSound", none, freeVoicesPhrase, 3.0, 512, false, 2 },
            { "EveryWaveCrossModulatedWithNoiseAndGlide", everyWaveCrossModulated, freeVoicesPhrase, 3.0, 32, false, 2 },
            { "EveryFilterTypeAtMaximumResonance",
              [] (ProcessorHarness& h) { setAll (h, { { "E1_O1_WAVE", 2 }, { "F1_RES", 10 }, { "F1_CUTOFF", 700 }, { "F2_ON", 1 },
                                                      { "F2_RES", 10 }, { "F2_CUTOFF", 2500 }, { "FILTER_ROUTING", 0.3f } }); },
              everyFilterTypePhrase, 3.0, 256, false, 2 },
            { "FiltersOffSoFreeVoicesSkipWaveforms",
              [] (ProcessorHarness& h) { setAll (h, { { "F1_ON", 0 }, { "E1_O1_WAVE", 1 }, { "E1_NOISE_VOL", -18 },
                                                      { "E1_NOISE_COLOR", 0.15f }, { "ENV_R", 0.01f } }); },
              freeVoicesPhrase, 3.0, 100, false, 2 },
            { "SilentEnginesLeaveTheFiltersAtRest",
              [] (ProcessorHarness& h) { setAll (h, { { "E1_O1_WAVE", 4 }, { "F1_RES", 6 }, { "F1_CUTOFF", 200 },
                                                      { "F2_ON", 1 }, { "F2_TYPE", 1 }, { "ENV_R", 0.02f } }); },
              silenceAndBackPhrase, 3.0, 512, false, 2 },
            { "RampsThroughZeroInRandomBlocks", everyWaveCrossModulated, rampsThroughZeroPhrase, 3.0, 300, true, 2 },
            { "LegatoGlideIntoMaximumResonance",
              [] (ProcessorHarness& h) { setAll (h, { { "POLY_MODE", 1 }, { "GLIDE_MODE", 0 }, { "GLIDE_TIME", 200 },
                                                      { "E1_O1_WAVE", 2 }, { "F1_CUTOFF", 800 }, { "F1_RES", 10 } }); },
              freeVoicesPhrase, 3.0, 128, false, 2 },
            { "MonoOutputInSmallRandomBlocks",
              [] (ProcessorHarness& h) { setAll (h, { { "E1_O2_LEVEL", -10 }, { "E1_O2_WAVE", 3 }, { "F2_ON", 1 },
                                                      { "E1_FILTER_MIX", 0.4f }, { "ENV_ADR", 1 } }); },
              freeVoicesPhrase, 3.0, 64, true, 1 },
        };
    }

    juce::AudioBuffer<float> renderCase (const BankCase& c, bool voiceBankEnabled)
    {
        ProcessorHarness h (sampleRate, c.blockSize, c.numChannels);
        h.processor.setRandomSeed (99);
        h.processor.getSynth().setVoiceBankEnabled (voiceBankEnabled);
        c.sound (h);

        auto phrase = c.phrase();
        std::stable_sort (phrase.begin(), phrase.end(), [] (const Event& a, const Event& b) { return a.seconds < b.seconds; });

        const int total = (int) (c.seconds * sampleRate);
        juce::AudioBuffer<float> output (c.numChannels, total);
        juce::Random blockSizes (5);
        size_t next = 0;

        for (int position = 0; position < total;)
        {
            const int length = juce::jmin (total - position, c.randomBlockSizes ? 1 + blockSizes.nextInt (c.blockSize) : c.blockSize);

            // Parameters take effect at block starts; notes at their sample.
            for (; next < phrase.size() && (int) (phrase[next].seconds * sampleRate) < position + length; ++next)
            {
                const auto& event = phrase[next];
                const int offset = juce::jmax (0, (int) (event.seconds * sampleRate) - position);
                if (event.parameter != nullptr)
                    h.setParameter (event.parameter, event.value);
                else if (event.velocity > 0.0f)
                    h.noteOn (event.note, event.velocity, offset);
                else
                    h.noteOff (event.note, offset);
            }

            const auto& block = h.renderBlock (length);
            for (int channel = 0; channel < c.numChannels; ++channel)
                output.copyFrom (channel, position, block, channel, 0, length);
            position += length;
        }

        return output;
    }

    int firstDifference (const float* a, const float* b, int numSamples)
    {
        for (int i = 0; i < numSamples; ++i)
            if (std::memcmp (a + i, b + i, sizeof (float)) != 0)
                return i;
        return -1;
    }
}

class VoiceBankParity : public ::testing::TestWithParam<BankCase> {};

TEST_P (VoiceBankParity, RendersBitForBitWhatEachVoiceRendersOnItsOwn)
{
    const auto plain = renderCase (GetParam(), false);
    const auto bank = renderCase (GetParam(), true);

    ASSERT_GT (plain.getMagnitude (0, 0, plain.getNumSamples()), 0.01f) << "a silent phrase compares nothing";

    for (int channel = 0; channel < plain.getNumChannels(); ++channel)
    {
        const int at = firstDifference (plain.getReadPointer (channel), bank.getReadPointer (channel), plain.getNumSamples());
        EXPECT_EQ (at, -1) << "channel " << channel << " first differs at sample " << at << ": "
                           << plain.getSample (channel, juce::jmax (0, at)) << " alone, "
                           << bank.getSample (channel, juce::jmax (0, at)) << " in the bank";
    }
}

INSTANTIATE_TEST_SUITE_P (Phrases, VoiceBankParity, ::testing::ValuesIn (bankCases()),
                          CaseName());

// With fewer voices than lanes the spare lanes only copy a real one; the voices there are must
// still come out exactly as when each renders alone, while glides, pans and levels move.
TEST (VoiceBankParity, ThreeVoicesInEightLanesRenderBitForBit)
{
    std::vector<float> outputs[2];
    for (const bool bankEnabled : { false, true })
    {
        SynthRig rig (48000.0, 96, 3);
        rig.synth.setVoiceBankEnabled (bankEnabled);
        rig.synth.setNoiseSeeds (8);
        rig.glideMode = ParameterChoices::GlideMode::always;
        rig.glideSeconds = 0.05f;
        rig.engine1.osc[0].wave = OscillatorState::Wave::saw;
        rig.engine1.osc[1].level = -12.0f;
        rig.engine1.osc[1].fmAmount = 0.3f;
        rig.engine1.fmSourceMix = 0.5f;
        rig.filters.on = { true, false };

        auto& output = outputs[bankEnabled ? 1 : 0];
        for (int block = 0; block < 60; ++block)
        {
            if (block % 12 == 0)
                rig.noteOn (60 + block / 6, 0.9f, 17);
            if (block % 12 == 7)
                rig.noteOff (60 + (block - 7) / 6, 40);
            rig.filters.pan = { block % 20 < 10 ? -0.8f : 0.6f, 0.0f };
            rig.engine1.osc[1].level = block % 15 < 5 ? -70.0f : -12.0f;

            const auto& buffer = rig.renderBlock();
            for (int channel = 0; channel < 2; ++channel)
                output.insert (output.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + buffer.getNumSamples());
        }
    }

    ASSERT_EQ (outputs[0].size(), outputs[1].size());
    EXPECT_GT (*std::max_element (outputs[0].begin(), outputs[0].end()), 0.01f) << "a silent phrase compares nothing";
    EXPECT_EQ (firstDifference (outputs[0].data(), outputs[1].data(), (int) outputs[0].size()), -1);
}
