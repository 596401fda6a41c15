/*
 * Checks that the processor's registered parameters match the hand-written expected catalogue:
 * their count, order, identifiers, ranges, defaults and attribute flags. Each test gets a fresh
 * AudioPluginAudioProcessor from the Catalogue fixture. It compares the host parameter list, or
 * the tree's lookups by identifier, against rows of expected::catalogue() or against small fixed
 * tables of indices. A second tree built by ParameterTreeHost is compared with the hosted one to
 * show the layout gives the same order each time. The last tests hold the shared prefix lists,
 * choice lists and envelope ranges that other code builds on against the parameters actually
 * registered.
 */
#include "ExpectedCatalogue.h"

#include "core/AudioPluginAudioProcessor.h"
#include "parameters/ParameterLayout.h"

#include "support/ParameterTreeHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

using expected::str;

namespace
{
    // The count that the expected table, the host list, the set of distinct identifiers and
    // ParameterCatalogue::numParameters must all reach.
    constexpr int catalogueSize = 298;

    // Builds the trace text for one row, e.g. index 6 with "E1_O1_WAVE" gives "index 6
    // (E1_O1_WAVE)".
    juce::String rowLabel (int index, const juce::String& id)
    {
        return "index " + juce::String (index) + " (" + id + ")";
    }

    // The default as the parameter tree reads it: the nearest step of the range. Only the
    // resonance default (0.707 on a 0.01 grid) lies off its grid.
    float snappedDefault (const expected::Parameter& row)
    {
        // With an interval above zero the default is rounded to the nearest start + k * interval
        // and clamped to the range; with interval zero it is only clamped, so most rows come back
        // unchanged.
        return juce::NormalisableRange<float> (row.start, row.end, row.interval, row.skew).snapToLegalValue (row.defaultValue);
    }

    // Each test builds its own processor in this fixture, so no parameter state carries over from
    // one test to the next.
    class Catalogue : public ::testing::Test
    {
    protected:
        AudioPluginAudioProcessor processor;

        const juce::Array<juce::AudioProcessorParameter*>& hostParameters() const { return processor.getParameters(); }

        // Yields an empty string for a parameter without an identifier, so traces and comparisons
        // still run and the failure shows up as a mismatch.
        static juce::String idOf (juce::AudioProcessorParameter* p)
        {
            auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p);
            return withId != nullptr ? withId->paramID : juce::String();
        }
    };
}

TEST_F (Catalogue, ExpectedTableHasOneRowPerParameter)
{
    // Guards the expansion helpers of the expected table itself before it is used as a reference.
    ASSERT_EQ ((int) expected::catalogue().size(), catalogueSize);
    // Checked apart from the table size so that a miscount in the layout can be told apart from a
    // miscount in the expected table.
    ASSERT_EQ (hostParameters().size(), catalogueSize);
}

TEST_F (Catalogue, EveryParameterMatchesItsRowInRegistrationOrder)
{
    const auto& rows = expected::catalogue();
    const auto& params = hostParameters();
    ASSERT_EQ ((int) rows.size(), catalogueSize);
    ASSERT_EQ (params.size(), catalogueSize);

    // Rows and parameters are walked in step; a failed cast records a failure and moves on to the
    // next row, so one wrong row does not hide the later ones.
    for (int i = 0; i < catalogueSize; ++i)
    {
        const auto& row = rows[(size_t) i];
        auto* param = params[i];
        // Every failure below is tagged with the row's index and identifier.
        SCOPED_TRACE (str (rowLabel (i, row.id)));

        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (param);
        if (withId == nullptr)
        {
            ADD_FAILURE() << "parameter has no identifier";
            continue;
        }

        EXPECT_EQ (str (withId->paramID), str (row.id));
        // The index a parameter reports must equal its position in the host list.
        EXPECT_EQ (param->getParameterIndex(), i);
        EXPECT_EQ (withId->getVersionHint(), row.versionHint);
        // A limit of 1024 asks for the whole name, so a longer name is not cut short before it is
        // compared.
        EXPECT_EQ (str (param->getName (1024)), str (row.name));

        switch (row.kind)
        {
            case expected::Kind::floating:
            {
                // The row's kind decides which JUCE class the parameter must be; the break inside
                // the failure branch leaves only the switch.
                auto* p = dynamic_cast<juce::AudioParameterFloat*> (param);
                if (p == nullptr)
                {
                    ADD_FAILURE() << "expected a float parameter";
                    break;
                }

                EXPECT_FLOAT_EQ (p->range.start, row.start);
                EXPECT_FLOAT_EQ (p->range.end, row.end);
                EXPECT_FLOAT_EQ (p->range.interval, row.interval);
                EXPECT_FLOAT_EQ (p->range.skew, row.skew);
                // Every float must have symmetric skew off, so its skew runs from the range start
                // instead of being mirrored about the middle.
                EXPECT_FALSE (p->range.symmetricSkew);

                // The tolerance scales with the range width: a 0 to 20 range allows 2e-5, a 20 to
                // 20000 range about 0.02.
                const auto tolerance = 1.0e-6f * (row.end - row.start);
                // get() is compared with the default as written in the row, while the next check
                // uses the snapped default; the two differ where a default lies off its step grid.
                EXPECT_NEAR (p->get(), row.defaultValue, tolerance);

                // A host sees the default through the normalised value, which JUCE snaps to the step.
                EXPECT_NEAR (p->range.convertFrom0to1 (param->getDefaultValue()), snappedDefault (row), tolerance);
                break;
            }

            case expected::Kind::choice:
            {
                auto* p = dynamic_cast<juce::AudioParameterChoice*> (param);
                if (p == nullptr)
                {
                    ADD_FAILURE() << "expected a choice parameter";
                    break;
                }

                // Joining with "|" compares names and order of the whole list in one readable
                // message.
                EXPECT_EQ (str (p->choices.joinIntoString ("|")), str (row.choices.joinIntoString ("|")));
                EXPECT_EQ (p->getIndex(), row.defaultIndex);
                // On a choice, convertFrom0to1 gives the index as a float; rounding absorbs any
                // tiny error in the normalised default.
                EXPECT_EQ (juce::roundToInt (p->convertFrom0to1 (param->getDefaultValue())), row.defaultIndex);
                break;
            }

            case expected::Kind::toggle:
            {
                auto* p = dynamic_cast<juce::AudioParameterBool*> (param);
                if (p == nullptr)
                {
                    ADD_FAILURE() << "expected a bool parameter";
                    break;
                }

                EXPECT_EQ (p->get(), row.defaultOn);
                // A toggle's normalised default must be exactly 0 or 1.
                EXPECT_EQ (param->getDefaultValue(), row.defaultOn ? 1.0f : 0.0f);
                break;
            }
        }
    }
}

TEST_F (Catalogue, EveryParameterHasPlainAttributesAndNoGroups)
{
    for (auto* param : hostParameters())
    {
        SCOPED_TRACE (str (idOf (param)));
        // The label is expected to be empty, so no unit is carried by the label.
        EXPECT_TRUE (param->getLabel().isEmpty());
        EXPECT_EQ (param->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_FALSE (param->isMetaParameter());
        EXPECT_FALSE (param->isOrientationInverted());
        EXPECT_TRUE (param->isAutomatable());
    }

    // With false, getSubgroups lists only the direct children; an empty list means every parameter
    // sits at the top level of the tree.
    EXPECT_TRUE (processor.getParameterTree().getSubgroups (false).isEmpty());
}

TEST_F (Catalogue, NewInstanceReadsTheDefaultsAsRawValues)
{
    // Readers see a float's plain value, a choice's index and a toggle's 0 or 1.
    for (const auto& row : expected::catalogue())
    {
        SCOPED_TRACE (str (row.id));
        // A null pointer here means the tree holds no parameter under this identifier.
        auto* raw = processor.parameters.getRawParameterValue (row.id);
        if (raw == nullptr)
        {
            ADD_FAILURE() << "no raw value";
            continue;
        }

        const auto value = raw->load();
        switch (row.kind)
        {
            case expected::Kind::floating:
                // Floats read the snapped default here, unlike the get() check in the registration
                // test.
                EXPECT_NEAR (value, snappedDefault (row), 1.0e-6f * (row.end - row.start));
                break;
            case expected::Kind::choice:
                // A choice stores its index as a float, e.g. index 2 reads 2.0f.
                EXPECT_EQ (value, (float) row.defaultIndex);
                break;
            case expected::Kind::toggle:
                EXPECT_EQ (value, row.defaultOn ? 1.0f : 0.0f);
                break;
        }
    }
}

TEST_F (Catalogue, LayoutBuiltAgainListsTheSameIdentifiersInTheSameOrder)
{
    // The function has no inputs and always builds the same catalogue; a second tree built from it
    // on another processor must match the one the plug-in exposes to the host.
    ParameterTreeHost holder;
    const auto& fresh = holder.getParameters();
    const auto& hosted = hostParameters();
    // The sizes are asserted first because the loop indexes both lists by the same i.
    ASSERT_EQ (fresh.size(), hosted.size());

    for (int i = 0; i < fresh.size(); ++i)
        EXPECT_EQ (str (idOf (fresh[i])), str (idOf (hosted[i]))) << "index " << i;
}

TEST_F (Catalogue, IdentifiersAreUniqueUpperCaseWordsAndCaseSensitive)
{
    // Accepts runs of capitals and digits joined by single underscores: "E1_O1_WAVE" matches,
    // while "e1_on", "_ON" and "E1__ON" do not.
    const std::regex upperCaseWords ("[A-Z0-9]+(_[A-Z0-9]+)*");
    std::set<std::string> seen;

    for (auto* param : hostParameters())
    {
        const auto id = idOf (param);
        SCOPED_TRACE (str (id));

        // insert reports false in .second when the string is already in the set, which marks a
        // duplicate.
        EXPECT_TRUE (seen.insert (str (id)).second) << "duplicate identifier";
        EXPECT_TRUE (std::regex_match (str (id), upperCaseWords));

        // A lookup by identifier must return the very object held in the host list, and the
        // lower-case spelling must find nothing, which shows that lookups are case sensitive.
        EXPECT_EQ (processor.parameters.getParameter (id), param);
        EXPECT_EQ (processor.parameters.getParameter (id.toLowerCase()), nullptr);
        EXPECT_EQ (processor.parameters.getRawParameterValue (id.toLowerCase()), nullptr);
    }

    // Only distinct identifiers enter the set, so this count reaches 298 only when there are no
    // duplicates.
    EXPECT_EQ ((int) seen.size(), catalogueSize);
}

TEST_F (Catalogue, SectionBoundariesSitAtTheirHostIndices)
{
    // Anchors at section edges; engine two begins at 24 because the engine-one block spans indices
    // 0 to 23.
    const struct
    {
        int index;
        const char* id;
    } cases[] = {
        { 0, "E1_ON" },
        { 6, "E1_O1_WAVE" },
        { 24, "E2_ON" },
        { 47, "E2_O3_FM_AMT" },
        { 48, "E1_FILTER_MIX" },
        { 76, "FILTER_ROUTING" },
        { 77, "S1_TYPE" },
        { 227, "A3_TYPE" },
        { 256, "A3_BIT_OUT" },
        { 257, "AUX_SEND" },
        { 262, "FX_AUX_ON" },
        { 263, "LFO1_SYNC" },
        { 289, "LFO3_RETRIG" },
        { 290, "MODENV1_A" },
        { 297, "MODENV2_R" },
    };

    const auto& params = hostParameters();
    ASSERT_EQ (params.size(), catalogueSize);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // Both directions are checked: the position gives the identifier, and a lookup of the
        // identifier reports the position.
        EXPECT_EQ (str (idOf (params[c.index])), c.id);

        auto* byId = processor.parameters.getParameter (c.id);
        // The test stops here when the lookup fails, because the next line dereferences the
        // result.
        ASSERT_NE (byId, nullptr);
        EXPECT_EQ (byId->getParameterIndex(), c.index);
    }
}

TEST_F (Catalogue, SharedPrefixAndChoiceListsAgreeWithTheRegisteredParameters)
{
    // Other parts of the code compose identifiers and fill menus from these lists.
    const struct
    {
        int engine, oscillator;
        const char* prefix;
    } oscillators[] = { { 0, 0, "E1_O1" }, { 0, 2, "E1_O3" }, { 1, 0, "E2_O1" }, { 1, 1, "E2_O2" } };

    for (const auto& c : oscillators)
        EXPECT_EQ (str (ParameterCatalogue::oscillatorPrefix (c.engine, c.oscillator)), c.prefix);

    EXPECT_EQ (ParameterCatalogue::numParameters, catalogueSize);

    // The nth prefix plus the suffix must sit at firstIndex + n * stride; e.g. the third effect
    // slot's "TYPE" lands at 77 + 2 * 30 = 137 and "LFO3_SYNC" at 263 + 2 * 9 = 281. The effect
    // slot suffix has no underscore because "S1_" plus "TYPE" must already give "S1_TYPE" at index
    // 77.
    const struct
    {
        const juce::StringArray* prefixes;
        const char* firstSuffix;
        int firstIndex, stride;
    } sections[] = {
        { &ParameterCatalogue::effectSlotPrefixes, "TYPE", 77, 30 },
        { &ParameterCatalogue::lfoPrefixes, "_SYNC", 263, 9 },
        { &ParameterCatalogue::modEnvPrefixes, "_A", 290, 4 },
        { &ParameterCatalogue::enginePrefixes, "_ON", 0, 24 },
    };

    for (const auto& s : sections)
    {
        for (int n = 0; n < s.prefixes->size(); ++n)
        {
            const auto id = (*s.prefixes)[n] + s.firstSuffix;
            SCOPED_TRACE (str (id));
            auto* param = processor.parameters.getParameter (id);
            // The test stops on a missing identifier, since the index check would dereference
            // null.
            ASSERT_NE (param, nullptr);
            EXPECT_EQ (param->getParameterIndex(), s.firstIndex + n * s.stride);
        }
    }

    // Each shared list is paired with one registered parameter that must offer exactly that list.
    const struct
    {
        const juce::StringArray* list;
        const char* id;
    } choiceLists[] = {
        { &ParameterCatalogue::oscillatorWaveChoices, "E2_O3_WAVE" },
        { &ParameterCatalogue::voiceModeChoices, "POLY_MODE" },
        { &ParameterCatalogue::glideModeChoices, "GLIDE_MODE" },
        { &ParameterCatalogue::filterTypeChoices, "F2_TYPE" },
        { &ParameterCatalogue::lfoSyncChoices, "LFO2_SYNC" },
        { &ParameterCatalogue::lfoDivisionChoices, "LFO3_DIVISION" },
        { &ParameterCatalogue::lfoWaveChoices, "LFO1_WAVE" },
        { &ParameterCatalogue::lfoRetriggerChoices, "LFO1_RETRIG" },
        { &ParameterCatalogue::effectTypeChoices, "A2_TYPE" },
        { &ParameterCatalogue::distortionTypeChoices, "S3_DIST_TYPE" },
    };

    for (const auto& c : choiceLists)
    {
        SCOPED_TRACE (c.id);
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter (c.id));
        ASSERT_NE (choice, nullptr);
        EXPECT_EQ (str (c.list->joinIntoString ("|")), str (choice->choices.joinIntoString ("|")));
    }
}

TEST_F (Catalogue, ModulationEnvelopeTimesShareTheAmplitudeEnvelopeRanges)
{
    // Only the attack reaches zero; every decay and release stops at one millisecond.
    const struct
    {
        const char* id;
        const char* sameRangeAs;
        float minimum;
    } cases[] = {
        { "ENV_A", "ENV_A", 0.0f },         { "MODENV1_A", "ENV_A", 0.0f },     { "MODENV2_A", "ENV_A", 0.0f },
        { "ENV_D", "ENV_D", 0.001f },       { "ENV_R", "ENV_D", 0.001f },       { "MODENV1_D", "ENV_D", 0.001f },
        { "MODENV1_R", "ENV_D", 0.001f },   { "MODENV2_D", "ENV_D", 0.001f },   { "MODENV2_R", "ENV_D", 0.001f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto* param = processor.parameters.getParameter (c.id);
        auto* reference = processor.parameters.getParameter (c.sameRangeAs);
        ASSERT_NE (param, nullptr);
        ASSERT_NE (reference, nullptr);

        const auto& range = param->getNormalisableRange();
        const auto& referenceRange = reference->getNormalisableRange();
        // The comparison is exact, so the minimum must be the very float 0.001f, not merely close
        // to it.
        EXPECT_EQ (range.start, c.minimum);
        EXPECT_EQ (range.start, referenceRange.start);
        EXPECT_EQ (range.end, referenceRange.end);
        EXPECT_EQ (range.interval, referenceRange.interval);
        EXPECT_EQ (range.skew, referenceRange.skew);

        // The lowest setting a host can reach is the range start itself.
        EXPECT_EQ (param->convertFrom0to1 (0.0f), c.minimum);
    }
}
