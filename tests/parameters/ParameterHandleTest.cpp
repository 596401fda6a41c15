/*
 * Tests that parameter handles bind to the parameters they are named for, and that a handle cannot
 * be made on an unknown identifier. Building the processor is a test in itself, since handle
 * construction throws on a bad identifier. Unknown identifiers are tried one per case and must
 * raise std::invalid_argument with the identifier quoted in its message. Voice handle cases each
 * pick one handle from a VoiceParameterHandles built on a fresh tree and compare its identifier.
 */
#include "core/AudioPluginAudioProcessor.h"
#include "core/VoiceParameterHandles.h"
#include "parameters/ParameterHandle.h"
#include "support/CaseName.h"
#include "support/ParameterTreeHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST (ParameterHandles, TheProcessorAndItsEffectsFindEveryParameterTheyRead)
{
    // Constructing the processor makes every handle it reads per block and every handle of the
    // thirty-six effect processors in its six slots; a misspelt identifier would throw here.
    EXPECT_NO_THROW ({ AudioPluginAudioProcessor processor; });
}

struct UnknownIdCase
{
    const char* name;
    const char* id;
};

class UnknownParameterId : public ::testing::TestWithParam<UnknownIdCase> {};

TEST_P (UnknownParameterId, StopsConstructionWithAnErrorNamingTheIdentifier)
{
    ParameterTreeHost host;

    try
    {
        ParameterHandle handle (host.parameters, GetParam().id);
        // Reached only when the constructor returned; an exception of another type is not caught
        // here and fails the test as an error.
        ADD_FAILURE() << "a handle was made on \"" << GetParam().id << "\"";
    }
    catch (const std::invalid_argument& error)
    {
        // The identifier must appear between double quotes, which keeps a trailing space visible
        // and, in the empty case, shows as two adjacent quotes.
        EXPECT_NE (std::string (error.what()).find ("\"" + std::string (GetParam().id) + "\""), std::string::npos)
            << error.what();
    }
}

// Near misses of real identifiers: an oscillator number beyond those defined, lower case, a bare
// slot prefix, a trailing space, and the empty string.
INSTANTIATE_TEST_SUITE_P (
    ParameterHandles, UnknownParameterId,
    ::testing::Values (UnknownIdCase { "OscillatorBeyondTheEngine", "E1_O4_LEVEL" },
                       UnknownIdCase { "WrongCase", "f1_cutoff" },
                       UnknownIdCase { "SlotPrefixAlone", "S1_" },
                       UnknownIdCase { "TrailingSpace", "F1_CUTOFF " },
                       UnknownIdCase { "Empty", "" }),
    CaseName());

namespace
{
    using Handles = VoiceParameterHandles;

    struct VoiceHandleCase
    {
        const char* name;
        // A captureless lambda converts to this function pointer; it returns the address of one
        // handle in the set, so each case can be written as plain data.
        const ParameterHandle* (*pick) (const Handles&);
        const char* id;
    };
}

class VoiceHandleIds : public ::testing::TestWithParam<VoiceHandleCase> {};

TEST_P (VoiceHandleIds, EachHandleIsMadeOnTheParameterItIsNamedFor)
{
    ParameterTreeHost host;
    // The handles are built on the host's tree, so every lookup they make goes through that tree's
    // identifiers.
    const Handles handles (host.parameters);

    EXPECT_EQ (GetParam().pick (handles)->getId(), juce::String (GetParam().id));
}

INSTANTIATE_TEST_SUITE_P (
    ParameterHandles, VoiceHandleIds,
    ::testing::Values (
        VoiceHandleCase { "Lfo1Sync", [] (const Handles& h) { return &h.lfo[0].sync; }, "LFO1_SYNC" },
        VoiceHandleCase { "Lfo3Retrigger", [] (const Handles& h) { return &h.lfo[2].retrigger; }, "LFO3_RETRIG" },
        VoiceHandleCase { "Lfo2Phase", [] (const Handles& h) { return &h.lfo[1].phase; }, "LFO2_PHASE" },
        VoiceHandleCase { "AmpRelease", [] (const Handles& h) { return &h.release; }, "ENV_R" },
        VoiceHandleCase { "AmpSustain", [] (const Handles& h) { return &h.sustain; }, "ENV_S" },
        VoiceHandleCase { "AmpAdr", [] (const Handles& h) { return &h.adr; }, "ENV_ADR" },
        VoiceHandleCase { "Engine2FmEngineMix", [] (const Handles& h) { return &h.engine[1].fmEngineMix; }, "E2_FM_ENGINE_MIX" },
        VoiceHandleCase { "Engine1Osc1Wave", [] (const Handles& h) { return &h.engine[0].osc[0].wave; }, "E1_O1_WAVE" },
        VoiceHandleCase { "Engine2Osc3FmAmount", [] (const Handles& h) { return &h.engine[1].osc[2].fmAmount; }, "E2_O3_FM_AMT" },
        VoiceHandleCase { "Engine2NoiseColour", [] (const Handles& h) { return &h.noiseColour[1]; }, "E2_NOISE_COLOR" },
        VoiceHandleCase { "Engine1FilterMix", [] (const Handles& h) { return &h.engineFilterMix[0]; }, "E1_FILTER_MIX" },
        VoiceHandleCase { "ModEnvelope2Sustain", [] (const Handles& h) { return &h.modEnvelope[1].sustain; }, "MODENV2_S" },
        VoiceHandleCase { "ModEnvelope1Release", [] (const Handles& h) { return &h.modEnvelope[0].release; }, "MODENV1_R" },
        VoiceHandleCase { "GlideMode", [] (const Handles& h) { return &h.glideMode; }, "GLIDE_MODE" },
        VoiceHandleCase { "FilterRouting", [] (const Handles& h) { return &h.filterRouting; }, "FILTER_ROUTING" },
        VoiceHandleCase { "Filter2On", [] (const Handles& h) { return &h.filter[1].on; }, "F2_ON" },
        VoiceHandleCase { "Filter1Resonance", [] (const Handles& h) { return &h.filter[0].resonance; }, "F1_RES" },
        VoiceHandleCase { "VoiceMode", [] (const Handles& h) { return &h.voiceMode; }, "POLY_MODE" }),
    CaseName());
