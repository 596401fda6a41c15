/*
 * Exercises ModMatrix, a list of routes, each from a numbered source to a destination string with
 * a depth. addRoute refuses LFO self-modulation and two-LFO loops, setDepth and the remove calls
 * edit matching routes, and a change counter moves only on structural edits. setSourceValue feeds
 * getModulatedValue, which offsets a parameter in its normalised range. toValueTree and
 * fromValueTree write and read a "ModRoutes" tree of "Route" children; loading bypasses the
 * addRoute refusals, so duplicates and loops reach the list only that way.
 */
#include "modulation/ModMatrix.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
    // Literal form of an expected route, with a C string destination so tables can be
    // brace-initialised.
    struct ExpectedRoute
    {
        int source;
        const char* dest;
        float depth;
    };

    void expectRoutes (const std::vector<ModRoute>& actual, std::initializer_list<ExpectedRoute> expected)
    {
        // An ASSERT here returns only from this helper, skipping per-index checks that would read
        // past the end; the calling test carries on.
        ASSERT_EQ (actual.size(), expected.size());
        size_t i = 0;
        for (const auto& e : expected)
        {
            EXPECT_EQ (actual[i].source, e.source) << "route " << i;
            EXPECT_EQ (actual[i].dest, juce::String (e.dest)) << "route " << i;
            // Depths are compared as floats because the list stores them as float.
            EXPECT_FLOAT_EQ (actual[i].depth, e.depth) << "route " << i;
            ++i;
        }
    }

    // Takes juce::var values so tests can load ints, doubles, text, NaN or infinity, the way they
    // could arrive from a saved state.
    juce::ValueTree routeChild (const juce::var& source, const juce::var& dest, const juce::var& depth)
    {
        juce::ValueTree child ("Route");
        child.setProperty ("source", source, nullptr);
        child.setProperty ("dest", dest, nullptr);
        child.setProperty ("depth", depth, nullptr);
        return child;
    }

    juce::ValueTree routesTree (std::initializer_list<juce::ValueTree> children)
    {
        juce::ValueTree tree ("ModRoutes");
        for (const auto& child : children)
            tree.appendChild (child, nullptr);
        return tree;
    }

    // Plain value of a skewed range at normalised position p (JUCE's non-symmetric skew).
    float plainFromNormalised (float start, float end, float skew, float p)
    {
        return start + (end - start) * std::pow (p, 1.0f / skew);
    }
}

//==============================================================================
// Refusals of addRoute: no LFO may drive itself, directly or through one other LFO.

struct RefusalCase
{
    const char* name;
    std::vector<ExpectedRoute> existing; // added through addRoute first
    ExpectedRoute attempt;
    // Whether addRoute must append the attempted route.
    bool accepted;
};

class AddRouteRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P (AddRouteRefusal, AcceptsOrSilentlyRefuses)
{
    const auto& c = GetParam();
    ModMatrix matrix;
    for (const auto& r : c.existing)
        matrix.addRoute (r.source, r.dest, r.depth);

    // Routes and counter are captured before the attempt so a refusal can be shown to change
    // neither.
    const auto routesBefore = matrix.getRoutes();
    const int countBefore = matrix.getChangeCount();
    matrix.addRoute (c.attempt.source, c.attempt.dest, c.attempt.depth);

    const auto routesAfter = matrix.getRoutes();
    if (c.accepted)
    {
        ASSERT_EQ (routesAfter.size(), routesBefore.size() + 1);
        EXPECT_EQ (routesAfter.back().source, c.attempt.source);
        EXPECT_EQ (routesAfter.back().dest, juce::String (c.attempt.dest));
        EXPECT_EQ (matrix.getChangeCount(), countBefore + 1);
    }
    else
    {
        EXPECT_EQ (routesAfter.size(), routesBefore.size());
        EXPECT_EQ (matrix.getChangeCount(), countBefore);
    }
}

// Sources 0 to 2 are LFOs 1 to 3, and destination IDs starting with LFO1_ to LFO3_ belong to them.
// A route is refused if an LFO targets its own prefix, or if LFO n targets LFO m while LFO m
// already has a route into LFO n. A route is accepted if only the third LFO would close the loop,
// if it completes a three-LFO ring, if its source is an envelope, or if its ID differs in case or
// lacks the underscore.
INSTANTIATE_TEST_SUITE_P (
    ModMatrix, AddRouteRefusal,
    ::testing::Values (
        RefusalCase { "Lfo1ToOwnRate", {}, { 0, "LFO1_RATE_HZ", 0.5f }, false },
        RefusalCase { "Lfo2ToOwnPhase", {}, { 1, "LFO2_PHASE", 0.5f }, false },
        RefusalCase { "Lfo3ToOwnRetrigger", {}, { 2, "LFO3_RETRIG", 0.5f }, false },
        RefusalCase { "Lfo1ToLfo2", {}, { 0, "LFO2_PHASE", 0.5f }, true },
        RefusalCase { "ClosesLoopThroughLfo1", { { 0, "LFO2_PHASE", 0.3f } }, { 1, "LFO1_SMOOTH", 0.5f }, false },
        RefusalCase { "ThirdLfoDoesNotCloseTheLoop", { { 0, "LFO2_PHASE", 0.3f } }, { 2, "LFO1_SMOOTH", 0.5f }, true },
        RefusalCase { "LoopCheckLooksAtTheTargetLfosRoutesOnly", { { 2, "LFO2_PHASE", 0.3f } }, { 1, "LFO1_SMOOTH", 0.5f }, true },
        RefusalCase { "LongerLoopIsAllowed", { { 0, "LFO2_RATE_HZ", 0.3f }, { 1, "LFO3_RATE_HZ", 0.3f } }, { 2, "LFO1_RATE_HZ", 0.5f }, true },
        RefusalCase { "EnvelopeToLfoParameter", { { 0, "LFO2_PHASE", 0.3f } }, { 3, "LFO1_RATE_HZ", 0.5f }, true },
        RefusalCase { "PrefixIsCaseSensitive", {}, { 0, "lfo1_RATE_HZ", 0.5f }, true },
        RefusalCase { "PrefixNeedsTheUnderscore", {}, { 0, "LFO1RATE", 0.5f }, true }),
    CaseName());

TEST (ModMatrixAddRoute, RefusalComesBeforeTheDepthUpdateOfAnExistingRoute)
{
    // A loaded state may hold a self-route; addRoute must still refuse to touch it.
    ModMatrix matrix;
    matrix.fromValueTree (routesTree ({ routeChild (0, "LFO1_RATE_HZ", 0.2) }));

    matrix.addRoute (0, "LFO1_RATE_HZ", 0.9f);

    // The depth stays 0.2: the refusal is checked before any search for an existing pair.
    expectRoutes (matrix.getRoutes(), { { 0, "LFO1_RATE_HZ", 0.2f } });
}

TEST (ModMatrixAddRoute, SamePairTwiceKeepsOneRouteWithTheSecondDepth)
{
    ModMatrix matrix;
    matrix.addRoute (3, "F1_CUTOFF", 0.25f);
    matrix.addRoute (1, "F1_RES", 0.1f);
    matrix.addRoute (3, "F1_CUTOFF", -0.75f);

    // The repeated pair keeps its first position but takes the second depth; the counter counts
    // only the two routes actually added.
    expectRoutes (matrix.getRoutes(), { { 3, "F1_CUTOFF", -0.75f }, { 1, "F1_RES", 0.1f } });
    EXPECT_EQ (matrix.getChangeCount(), 2);
}

//==============================================================================
// The change counter counts structural changes only.

struct ChangeCountCase
{
    const char* name;
    std::function<void (ModMatrix&)> operation;
    // Expected change in getChangeCount caused by the operation.
    int expectedIncrement;
};

class ChangeCounter : public ::testing::TestWithParam<ChangeCountCase>
{
protected:
    // Three routes to start from, two of them sharing the destination F1_CUTOFF.
    void SetUp() override
    {
        matrix.addRoute (0, "F1_CUTOFF", 0.4f);
        matrix.addRoute (3, "F1_CUTOFF", 0.2f);
        matrix.addRoute (4, "E1_VOL", -0.5f);
    }

    ModMatrix matrix;
};

TEST_P (ChangeCounter, IncrementsOnlyForStructuralChanges)
{
    const int before = matrix.getChangeCount();
    GetParam().operation (matrix);
    EXPECT_EQ (matrix.getChangeCount(), before + GetParam().expectedIncrement);
}

// Depth changes, refusals and copies leave the counter alone, while the remove calls and loading a
// ModRoutes tree bump it once even when nothing matched or the tree is empty; a root of another
// type is ignored entirely.
INSTANTIATE_TEST_SUITE_P (
    ModMatrix, ChangeCounter,
    ::testing::Values (
        ChangeCountCase { "AddNewRoute", [] (ModMatrix& m) { m.addRoute (1, "F2_CUTOFF", 0.1f); }, 1 },
        ChangeCountCase { "AddExistingPairOnlySetsDepth", [] (ModMatrix& m) { m.addRoute (0, "F1_CUTOFF", 0.9f); }, 0 },
        ChangeCountCase { "RefusedAdd", [] (ModMatrix& m) { m.addRoute (0, "LFO1_PHASE", 0.9f); }, 0 },
        ChangeCountCase { "SetDepth", [] (ModMatrix& m) { m.setDepth (0, "F1_CUTOFF", -1.0f); }, 0 },
        ChangeCountCase { "RemoveMatchedRoute", [] (ModMatrix& m) { m.removeRoute (3, "F1_CUTOFF"); }, 1 },
        ChangeCountCase { "RemoveUnmatchedRoute", [] (ModMatrix& m) { m.removeRoute (2, "F1_CUTOFF"); }, 1 },
        ChangeCountCase { "RemoveForDestination", [] (ModMatrix& m) { m.removeRoutesForDestination ("F1_CUTOFF"); }, 1 },
        ChangeCountCase { "RemoveForUnusedDestination", [] (ModMatrix& m) { m.removeRoutesForDestination ("F2_RES"); }, 1 },
        ChangeCountCase { "LoadRoutesTree", [] (ModMatrix& m) { m.fromValueTree (routesTree ({})); }, 1 },
        ChangeCountCase { "LoadTreeOfAnotherType", [] (ModMatrix& m) { m.fromValueTree (juce::ValueTree ("Routes")); }, 0 },
        ChangeCountCase { "Copies", [] (ModMatrix& m) { m.getRoutesForSource (0); m.getRoutesForDestination ("F1_CUTOFF"); m.toValueTree(); }, 0 }),
    CaseName());

//==============================================================================
// Editing and copying the list.

class RouteList : public ::testing::Test
{
protected:
    // Five routes: (0, F1_CUTOFF) appears twice with different depths, and F1_CUTOFF also has
    // source 4.
    void SetUp() override
    {
        // Duplicates only arrive through a loaded tree.
        matrix.fromValueTree (routesTree ({ routeChild (0, "F1_CUTOFF", 0.4),
                                            routeChild (3, "E1_VOL", 0.1),
                                            routeChild (0, "F1_CUTOFF", 0.6),
                                            routeChild (4, "F1_CUTOFF", -0.2),
                                            routeChild (0, "F2_RES", 0.3) }));
    }

    ModMatrix matrix;
};

TEST_F (RouteList, SetDepthReachesEveryDuplicateAndNothingElse)
{
    matrix.setDepth (0, "F1_CUTOFF", -0.5f);

    // Both copies of (0, F1_CUTOFF) take -0.5; (4, F1_CUTOFF) and (0, F2_RES) match only half of
    // the pair and keep their depths.
    expectRoutes (matrix.getRoutes(), { { 0, "F1_CUTOFF", -0.5f }, { 3, "E1_VOL", 0.1f }, { 0, "F1_CUTOFF", -0.5f },
                                        { 4, "F1_CUTOFF", -0.2f }, { 0, "F2_RES", 0.3f } });
}

TEST_F (RouteList, RemoveRouteRemovesEveryDuplicateAndKeepsTheOrder)
{
    matrix.removeRoute (0, "F1_CUTOFF");

    // Both duplicates go, and the routes that remain keep their relative order.
    expectRoutes (matrix.getRoutes(), { { 3, "E1_VOL", 0.1f }, { 4, "F1_CUTOFF", -0.2f }, { 0, "F2_RES", 0.3f } });
}

TEST_F (RouteList, RemoveRoutesForDestinationRemovesEverySourceAndKeepsTheOrder)
{
    matrix.removeRoutesForDestination ("F1_CUTOFF");

    expectRoutes (matrix.getRoutes(), { { 3, "E1_VOL", 0.1f }, { 0, "F2_RES", 0.3f } });
}

TEST_F (RouteList, CopiesFilterBySourceOrDestinationInListOrder)
{
    expectRoutes (matrix.getRoutesForSource (0), { { 0, "F1_CUTOFF", 0.4f }, { 0, "F1_CUTOFF", 0.6f }, { 0, "F2_RES", 0.3f } });
    expectRoutes (matrix.getRoutesForDestination ("F1_CUTOFF"),
                  { { 0, "F1_CUTOFF", 0.4f }, { 0, "F1_CUTOFF", 0.6f }, { 4, "F1_CUTOFF", -0.2f } });
    // Destination matching is case-sensitive, and a source with no routes gives an empty copy.
    EXPECT_TRUE (matrix.getRoutesForDestination ("f1_cutoff").empty());
    EXPECT_TRUE (matrix.getRoutesForSource (5).empty());
}

//==============================================================================
// Modulated reads: offset in the normalised range, clamped there.

struct ModulatedValueCase
{
    const char* name;
    juce::NormalisableRange<float> range;
    float base;
    float sourceValue; // of envelope 1, source 3
    float depth;
    // Plain value after modulation: the base is normalised, sourceValue * depth is added, the sum
    // is clamped to [0, 1] and converted back.
    float expected;
};

class ModulatedValue : public ::testing::TestWithParam<ModulatedValueCase> {};

TEST_P (ModulatedValue, OffsetsTheNormalisedValueAndClamps)
{
    const auto& c = GetParam();
    ModMatrix matrix;
    matrix.addRoute (3, "DEST", c.depth);
    matrix.setSourceValue (3, c.sourceValue);

    // The tolerance has a relative part plus a small absolute part, so values near 0 still get a
    // usable margin.
    EXPECT_NEAR (matrix.getModulatedValue ("DEST", c.base, c.range), c.expected, std::abs (c.expected) * 1.0e-5f + 1.0e-5f);
}

// Skew 0.3 gives the low frequencies more of the normalised range, which the skewed-middle case
// below relies on.
const juce::NormalisableRange<float> cutoffRange { 20.0f, 20000.0f, 1.0f, 0.3f };
const juce::NormalisableRange<float> attackRange { 0.0f, 20.0f, 0.0001f, 0.25f };
const juce::NormalisableRange<float> panRange { -1.0f, 1.0f, 0.01f, 1.0f };

// Worked: at the top (1.0) +0.4 clamps back to 1.0, while -1 * 0.4 gives 0.6; 20 Hz (0.0) minus
// 0.7 clamps to 0; the middle 0.5 plus 0.5 * 0.5 gives 0.75; attack 0 plus 0.5 gives 20 * 0.5^4 =
// 1.25; pan 0 sits at 0.5 and gains 0.5 * 0.00123 normalised, which is 0.00123 in plain units and
// is not rounded to the 0.01 step.
INSTANTIATE_TEST_SUITE_P (
    ModMatrix, ModulatedValue,
    ::testing::Values (
        ModulatedValueCase { "CutoffAtTopStaysThereWithPositiveRoute", cutoffRange, 20000.0f, 1.0f, 0.4f, 20000.0f },
        ModulatedValueCase { "CutoffAtTopSwingsDownOnNegativeSource", cutoffRange, 20000.0f, -1.0f, 0.4f,
                             plainFromNormalised (20.0f, 20000.0f, 0.3f, 0.6f) },
        ModulatedValueCase { "CutoffAtBottomClampsBelow", cutoffRange, 20.0f, 1.0f, -0.7f, 20.0f },
        ModulatedValueCase { "SkewedMiddleMovesInNormalisedSpace", cutoffRange,
                             plainFromNormalised (20.0f, 20000.0f, 0.3f, 0.5f), 0.5f, 0.5f,
                             plainFromNormalised (20.0f, 20000.0f, 0.3f, 0.75f) },
        ModulatedValueCase { "AttackAtZeroReachesUpward", attackRange, 0.0f, 1.0f, 0.5f,
                             plainFromNormalised (0.0f, 20.0f, 0.25f, 0.5f) },
        ModulatedValueCase { "OffsetIsNotSnappedToTheInterval", panRange, 0.0f, 0.5f, 0.00123f, 0.00123f },
        ModulatedValueCase { "DepthZeroChangesNothing", cutoffRange, 1000.0f, 1.0f, 0.0f, 1000.0f }),
    CaseName());

TEST (ModMatrixModulatedValue, SumsEveryRouteToTheDestinationOnly)
{
    ModMatrix matrix;
    matrix.fromValueTree (routesTree ({ routeChild (3, "DEST", 0.2),
                                        routeChild (4, "DEST", -0.1),
                                        routeChild (4, "DEST", 0.05),   // a loaded duplicate counts too
                                        routeChild (0, "OTHER", 1.0),
                                        routeChild (3, "dest", 1.0) })); // identifiers are case-sensitive
    matrix.setSourceValue (3, 0.5f);
    matrix.setSourceValue (4, 1.0f);
    matrix.setSourceValue (0, 1.0f);

    // The normalised offset is 0.5 * 0.2 - 0.1 + 0.05 = 0.05, which is 0.5 in this 0 to 10 range;
    // the OTHER route and the lower-case one add nothing.
    const juce::NormalisableRange<float> range (0.0f, 10.0f);
    EXPECT_NEAR (matrix.getModulatedValue ("DEST", 5.0f, range), 5.5f, 1.0e-5f); // 0.5 + 0.1 - 0.1 + 0.05
}

TEST (ModMatrixModulatedValue, SourceOutsideTheSixSourcesContributesNothing)
{
    ModMatrix matrix;
    matrix.fromValueTree (routesTree ({ routeChild (6, "DEST", 1.0), routeChild (-1, "DEST", 1.0), routeChild (5, "DEST", 0.25) }));
    // Every valid source is set to 1, so only the route from source 5 (depth 0.25) can move the
    // value; the routes from 6 and -1 are loaded but count for nothing.
    for (int source = 0; source < numModSources; ++source)
        matrix.setSourceValue (source, 1.0f);
    matrix.setSourceValue (6, 1.0f);
    matrix.setSourceValue (-1, 1.0f);

    // Setting a source outside the range is ignored, and reading one gives 0.
    EXPECT_EQ (matrix.getSourceValue (6), 0.0f);
    EXPECT_EQ (matrix.getSourceValue (-1), 0.0f);
    EXPECT_NEAR (matrix.getModulatedValue ("DEST", 0.0f, juce::NormalisableRange<float> (0.0f, 1.0f)), 0.25f, 1.0e-6f);
}

TEST (ModMatrixModulatedValue, WithoutRoutesTheBaseComesBackThroughASkewedRange)
{
    ModMatrix matrix;
    matrix.addRoute (3, "F1_CUTOFF", 1.0f); // a route elsewhere must not matter
    matrix.setSourceValue (3, 1.0f);

    // Normalising and converting back must return each base within 1e-5 of itself, including near
    // the ends of the skewed range.
    for (const float base : { 20.0f, 440.0f, 1234.5f, 19999.0f })
        EXPECT_NEAR (matrix.getModulatedValue ("F2_CUTOFF", base, cutoffRange), base, base * 1.0e-5f);
}

//==============================================================================
// The "ModRoutes" tree.

TEST (ModMatrixTree, WritesOneRouteChildPerRouteWithTypedProperties)
{
    ModMatrix matrix;
    matrix.addRoute (0, "F1_CUTOFF", 0.4f);
    matrix.addRoute (4, "E2_O3_LEVEL", -0.125f);

    const auto tree = matrix.toValueTree();

    // The root is ModRoutes with one Route child per route in list order, with the source stored
    // as int and the depth as double.
    ASSERT_TRUE (tree.hasType ("ModRoutes"));
    ASSERT_EQ (tree.getNumChildren(), 2);
    const auto second = tree.getChild (1);
    EXPECT_TRUE (second.hasType ("Route"));
    EXPECT_TRUE (second.getProperty ("source").isInt());
    EXPECT_EQ (static_cast<int> (second.getProperty ("source")), 4);
    EXPECT_EQ (second.getProperty ("dest").toString(), "E2_O3_LEVEL");
    EXPECT_TRUE (second.getProperty ("depth").isDouble());
    EXPECT_DOUBLE_EQ (static_cast<double> (second.getProperty ("depth")), -0.125);
    EXPECT_EQ (tree.getChild (0).getProperty ("dest").toString(), "F1_CUTOFF");
}

TEST (ModMatrixTree, RoundTripThroughXmlTextKeepsEveryRouteInOrder)
{
    ModMatrix original;
    original.fromValueTree (routesTree ({ routeChild (0, "F1_CUTOFF", 0.4),
                                          routeChild (5, "E1_VOL", -0.333),
                                          routeChild (9, "LFO1_RATE_HZ", 1.0),    // out-of-range source survives
                                          routeChild (0, "F1_CUTOFF", 0.1) }));  // so does a duplicate

    // Writes the tree to XML text and parses it back, the way a saved state would travel.
    const auto text = original.toValueTree().toXmlString();
    ModMatrix restored;
    restored.fromValueTree (juce::ValueTree::fromXml (text));

    // Nothing is validated or merged on load: the source 9 route and the repeated pair come back
    // exactly, in order.
    expectRoutes (restored.getRoutes(), { { 0, "F1_CUTOFF", 0.4f }, { 5, "E1_VOL", -0.333f },
                                          { 9, "LFO1_RATE_HZ", 1.0f }, { 0, "F1_CUTOFF", 0.1f } });
}

TEST (ModMatrixTree, LoadingReplacesTheListAndSkipsChildrenOfOtherTypes)
{
    ModMatrix matrix;
    matrix.addRoute (2, "F2_PAN", 0.5f);

    auto tree = routesTree ({ routeChild (1, "F1_RES", 0.2) });
    juce::ValueTree stranger ("Comment");
    stranger.setProperty ("source", 4, nullptr);
    stranger.setProperty ("dest", "E1_VOL", nullptr);
    stranger.setProperty ("depth", 1.0, nullptr);
    tree.appendChild (stranger, nullptr);
    tree.appendChild (routeChild (3, "GLIDE_TIME", -0.7), nullptr);

    // The earlier (2, F2_PAN) route is gone, and the Comment child is skipped even though it
    // carries all three properties.
    matrix.fromValueTree (tree);

    expectRoutes (matrix.getRoutes(), { { 1, "F1_RES", 0.2f }, { 3, "GLIDE_TIME", -0.7f } });
}

TEST (ModMatrixTree, TextValuesAreReadAsNumbers)
{
    ModMatrix matrix;
    matrix.fromValueTree (routesTree ({ routeChild ("2", "F1_PAN", "-0.25"),
                                        routeChild ("abc", "F2_PAN", "x1"),
                                        routeChild ("4", "E1_VOL", "5e-1") }));

    // Numeric text is parsed, exponent form included; text that is not a number reads as 0, and
    // such a route is still kept.
    expectRoutes (matrix.getRoutes(), { { 2, "F1_PAN", -0.25f }, { 0, "F2_PAN", 0.0f }, { 4, "E1_VOL", 0.5f } });
}

TEST (ModMatrixTree, RoutesWithANonFiniteDepthAreDropped)
{
    ModMatrix matrix;
    matrix.fromValueTree (routesTree ({ routeChild (0, "F1_CUTOFF", std::numeric_limits<double>::quiet_NaN()),
                                        routeChild (1, "F1_RES", 0.5),
                                        routeChild (2, "F2_RES", std::numeric_limits<double>::infinity()),
                                        routeChild (3, "F2_PAN", 1.0e300) })); // infinite once a float

    // NaN and infinity are dropped, and so is 1e300, because it overflows to infinity when
    // narrowed to float.
    expectRoutes (matrix.getRoutes(), { { 1, "F1_RES", 0.5f } });
}

TEST (ModMatrixTree, TreeOfAnotherTypeLeavesTheRoutesAlone)
{
    ModMatrix matrix;
    matrix.addRoute (0, "F1_CUTOFF", 0.4f);

    juce::ValueTree wrongType ("Route");
    wrongType.appendChild (routeChild (1, "F1_RES", 0.2), nullptr);
    matrix.fromValueTree (wrongType);
    // An invalid tree is treated like a tree of another type.
    matrix.fromValueTree ({});

    expectRoutes (matrix.getRoutes(), { { 0, "F1_CUTOFF", 0.4f } });
}

TEST (ModMatrixTree, LoadedRoutesBypassTheRefusals)
{
    ModMatrix matrix;
    matrix.fromValueTree (routesTree ({ routeChild (0, "LFO2_PHASE", 0.5), routeChild (1, "LFO1_PHASE", 0.5),
                                        routeChild (2, "LFO3_RATE_HZ", 0.5) }));

    // All three load, although one is a self-route and another closes a loop with the first, both
    // of which addRoute would refuse.
    EXPECT_EQ (matrix.getRoutes().size(), 3u);
}
