/*
 * Checks that the ParameterIds helpers turn zero-based indices into the catalogue's identifier
 * prefixes. Indices 0 to 2 of effectSlot give the series slots and 3 gives the first aux slot.
 * Slot and LFO parameter prefixes end in an underscore, while engine, oscillator, filter and mod
 * envelope prefixes do not. Passing an empty engine prefix to oscillator leaves just the "_O"
 * part.
 */
#include "parameters/ParameterIds.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

struct PrefixCase
{
    const char* name;
    // Composed when the cases are instantiated, before any test body runs.
    juce::String composed;
    const char* expected;
};

class ParameterIdPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P (ParameterIdPrefix, ZeroBasedIndicesGiveTheCataloguePrefixes)
{
    EXPECT_EQ (GetParam().composed, juce::String (GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P (
    ParameterIds, ParameterIdPrefix,
    ::testing::Values (PrefixCase { "FirstEngine", ParameterIds::engine (0), "E1" },
                       PrefixCase { "LastOscillatorOfTheSecondEngine", ParameterIds::oscillator (1, 2), "E2_O3" },
                       PrefixCase { "SecondOscillatorOfTheFirstEngine", ParameterIds::oscillator (0, 1), "E1_O2" },
                       PrefixCase { "FirstOscillatorAfterAComposedEnginePrefix", ParameterIds::oscillator ("E2", 0), "E2_O1" },
                       PrefixCase { "WhatEveryThirdOscillatorPrefixEndsWith", ParameterIds::oscillator (juce::String(), 2), "_O3" },
                       PrefixCase { "SecondFilter", ParameterIds::filter (1), "F2" },
                       PrefixCase { "ThirdLfo", ParameterIds::lfo (2), "LFO3" },
                       PrefixCase { "ThirdLfoParameters", ParameterIds::lfoParameterPrefix (2), "LFO3_" },
                       PrefixCase { "SecondModEnvelope", ParameterIds::modEnvelope (1), "MODENV2" },
                       PrefixCase { "FirstSeriesSlot", ParameterIds::seriesSlot (0), "S1_" },
                       PrefixCase { "LastSeriesSlotByIndex", ParameterIds::effectSlot (2), "S3_" },
                       PrefixCase { "FirstAuxSlotByIndex", ParameterIds::effectSlot (3), "A1_" },
                       PrefixCase { "LastAuxSlot", ParameterIds::auxSlot (2), "A3_" }),
    CaseName());
