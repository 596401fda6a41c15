/*
 * Tests a ModulatorTile's layout, painting, repaint gating, the hover visibility of its Assign
 * button and where its clicks are routed. A TileRig builds a tile whose value source returns a
 * float the test sets, and advances it by calling timerCallback directly, so ticks happen only
 * when the test asks for them. Painted images are read through ComponentProbe, with coverage taken
 * between tileBackground and tileColour, and the helpers below apply that measure to single
 * pixels, rectangles and columns. Each parameterised suite gives its cases a PrintTo and CaseName
 * so every case is reported by its name.
 */
#include "editor/routing/ModulatorTile.h"

#include "ComponentProbe.h"

#include "support/CaseName.h"
#include "support/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // Every tile is built with this colour, and the pixel checks measure ink as movement from
    // tileBackground towards it.
    const juce::Colour tileColour { 0xff42a5f5 };
    const juce::Colour tileBackground { 0xff1f1f1f };
    constexpr int tileWidth = 90;
    constexpr int normalHeight = 74;
    // The size used when the tile is laid out for assign mode, a single 22 px row.
    constexpr int assignModeHeight = 22;

    // A tile fed from a value the test sets, advanced by calling its timer.
    struct TileRig
    {
        // The lambda captures this and returns value; because value is declared before tile, it is
        // already initialised when tile is constructed.
        explicit TileRig (int height = normalHeight, int sourceIndex = 0)
            : tile (sourceIndex, "LFO 1", tileColour, [this] { return value; })
        {
            tile.setSize (tileWidth, height);
        }

        // Sets value before the ticks, so the source lambda returns newValue on every
        // timerCallback in this loop; zero ticks only changes the value.
        void feed (float newValue, int ticks)
        {
            value = newValue;
            for (int i = 0; i < ticks; ++i)
                tile.timerCallback();
        }

        float value = 0.0f;
        ModulatorTile tile;
    };

    float inkAt (const juce::Image& image, int x, int y)
    {
        return ComponentProbe::coverage (image.getPixelAt (x, y), tileBackground, tileColour);
    }

    // Returns the highest coverage of any pixel in area, or 0 when area is empty.
    float maxInk (const juce::Image& image, juce::Rectangle<int> area)
    {
        float most = 0.0f;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                most = juce::jmax (most, inkAt (image, x, y));
        return most;
    }

    // Centre (in pixels from the top) of the trace's ink in one column between two rows.
    float inkCentre (const juce::Image& image, int x, int firstRow, int lastRow)
    {
        float weighted = 0.0f, total = 0.0f;
        for (int y = firstRow; y <= lastRow; ++y)
        {
            // Negative coverage is clamped to 0 so it cannot pull the weighted centre away from
            // the ink.
            const float ink = juce::jmax (0.0f, inkAt (image, x, y));
            // Weighting by the pixel's centre means full ink in row 21 alone yields 21.5, not 21.
            weighted += ink * ((float) y + 0.5f);
            total += ink;
        }
        // -1 marks a column with no ink between the two rows.
        return total > 0.0f ? weighted / total : -1.0f;
    }
}

//==============================================================================
// Geometry of the normal tile: bar, caption row, graph and its mid-line, Assign button.

namespace
{
    struct AssignButtonCase
    {
        const char* name;
        int height;
        juce::Rectangle<int> expected;
    };

    void PrintTo (const AssignButtonCase& c, std::ostream* out) { *out << c.name; }
}

class ModulatorTileAssignButton : public ::testing::TestWithParam<AssignButtonCase> {};

// The cases fix the layout rule: width 82 = 90 - 2 * 4, height 16 with 2 px below, so y = 74 - 16
// - 2 = 56, and at height 22, y = 4. At height 12 the top stays at 2 and the height shrinks to 12
// - 2 - 2 = 8; at height 3 it reaches 0.
TEST_P (ModulatorTileAssignButton, OccupiesTheBottomRowInsetByFourAndTwo)
{
    TileRig rig (GetParam().height);
    EXPECT_EQ (rig.tile.getAssignButton().getBounds(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (Heights, ModulatorTileAssignButton,
                          ::testing::Values (AssignButtonCase { "Normal", normalHeight, { 4, 56, 82, 16 } },
                                             AssignButtonCase { "AssignMode", assignModeHeight, { 4, 4, 82, 16 } },
                                             AssignButtonCase { "LowerThanTheRow", 12, { 4, 2, 82, 8 } },
                                             AssignButtonCase { "TooLowForAButton", 3, { 4, 2, 82, 0 } }),
                          CaseName());

// Rows 0-2 hold the bar in the tile colour, rows 3-16 the caption, rows 17-20 are empty, and the
// graph begins at row 21.
TEST (ModulatorTilePainting, BarCaptionRowAndMidLineSitWhereTheLayoutPutsThem)
{
    TileRig rig;
    rig.feed (1.0f, ModulatorTile::historySize); // trace along the top of the graph
    const auto image = ComponentProbe::paint (rig.tile);

    for (int y = 0; y < 3; ++y)
        EXPECT_LE (ComponentProbe::channelDistance (image.getPixelAt (45, y), tileColour), 2) << "bar row " << y;

    EXPECT_GT (maxInk (image, { 0, 3, tileWidth, 14 }), 0.8f) << "caption drawn in the 14 px row";
    EXPECT_LT (maxInk (image, { 0, 17, tileWidth, 4 }), 0.05f) << "nothing between caption and graph";

    // The graph spans rows 21 to 70, so its middle falls at 21 + 24.5 = 45.5, inside row 45; rows
    // 44 and 46 must stay background, keeping the line one pixel thick.
    const auto midLine = tileBackground.overlaidWith (juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
    EXPECT_LE (ComponentProbe::channelDistance (image.getPixelAt (10, 45), midLine), 2);
    EXPECT_LE (ComponentProbe::channelDistance (image.getPixelAt (10, 44), tileBackground), 1);
    EXPECT_LE (ComponentProbe::channelDistance (image.getPixelAt (10, 46), tileBackground), 1);
}

TEST (ModulatorTilePainting, FullSwingBipolarTraceSpansNinetyPercentOfTheGraphOldestOnTheLeft)
{
    TileRig rig;
    // The older half of the history holds +1 and the newer half -1, so the left columns show the
    // top of the swing and the right columns the bottom.
    rig.feed (1.0f, ModulatorTile::historySize / 2);
    rig.feed (-1.0f, ModulatorTile::historySize / 2);
    const auto image = ComponentProbe::paint (rig.tile);

    // The graph is 49 px high from y 21; the older half (+1) is drawn left, the newer (-1) right.
    const float top = inkCentre (image, 20, 18, 44);
    const float bottom = inkCentre (image, 70, 47, 73);
    constexpr float graphTop = 21.0f, graphHeight = 49.0f;

    // A 5 % margin at each end: 21 + 49 * 0.05 = 23.45 for +1 and 21 + 49 * 0.95 = 67.55 for -1,
    // within 0.3 px.
    EXPECT_NEAR (top, graphTop + graphHeight * 0.05f, 0.3f);
    EXPECT_NEAR (bottom, graphTop + graphHeight * 0.95f, 0.3f);
    EXPECT_NEAR ((bottom - top) / graphHeight, 0.9f, 0.01f);
    // Each column must be blank at the other extreme, so neither half is drawn across the whole
    // width.
    EXPECT_LT (inkAt (image, 20, 67), 0.05f);
    EXPECT_LT (inkAt (image, 70, 23), 0.05f);
}

TEST (ModulatorTilePainting, AssignModeHidesTraceAndMidLine)
{
    TileRig rig;
    rig.feed (1.0f, ModulatorTile::historySize);
    rig.tile.setAssignMode (true);
    const auto image = ComponentProbe::paint (rig.tile);

    // Row 23 is where a +1 trace would lie, and (10, 45) is on the mid-line; both must show only
    // background.
    EXPECT_LT (inkAt (image, 45, 23), 0.05f);
    EXPECT_LE (ComponentProbe::channelDistance (image.getPixelAt (10, 45), tileBackground), 1);
    EXPECT_GT (maxInk (image, { 0, 30, tileWidth, 16 }), 0.8f) << "name centred below the bar";
}

namespace
{
    struct AssignModeCase
    {
        const char* name;
        bool selected;
    };

    void PrintTo (const AssignModeCase& c, std::ostream* out) { *out << c.name; }
}

class ModulatorTileAssignModePainting : public ::testing::TestWithParam<AssignModeCase> {};

TEST_P (ModulatorTileAssignModePainting, DrawsTheNameAndHighlightsOnlyWhenSelected)
{
    TileRig rig (assignModeHeight);
    rig.tile.setAssignMode (true);
    rig.tile.setSelected (GetParam().selected);
    const auto image = ComponentProbe::paint (rig.tile);

    // A selected tile is filled with the tile colour at alpha 0x2e over the background; an
    // unselected one keeps the plain background.
    const auto fill = GetParam().selected ? tileBackground.overlaidWith (tileColour.withAlpha ((juce::uint8) 0x2e))
                                          : tileBackground;
    EXPECT_LE (ComponentProbe::channelDistance (image.getPixelAt (6, 12), fill), 2);
    EXPECT_GT (maxInk (image, { 20, 3, 50, 19 }), 0.8f);

    // Coverage at column 0 is measured against the fill, so the outline counts only as ink beyond
    // the highlight.
    const float outline = ComponentProbe::coverage (image.getPixelAt (0, 12), fill, tileColour);
    if (GetParam().selected)
        EXPECT_GT (outline, 0.5f);
    else
        EXPECT_LT (outline, 0.05f);
}

INSTANTIATE_TEST_SUITE_P (Selection, ModulatorTileAssignModePainting,
                          ::testing::Values (AssignModeCase { "Selected", true }, AssignModeCase { "NotSelected", false }),
                          CaseName());

//==============================================================================
// The trace is repainted only while it moves.

TEST (ModulatorTileTrace, ChangesUntilTheWholeHistoryShowsTheNewValue)
{
    TileRig rig;
    // recordValue reports whether the pushed value changed the trace; a new history already holds
    // 0, so pushing 0 changes nothing.
    EXPECT_FALSE (rig.tile.recordValue (0.0f)) << "a fresh tile already shows 0";

    // Each of the first historySize pushes of 0.5 changes the trace; once every slot holds 0.5,
    // further pushes return false.
    for (int push = 1; push <= 2 * ModulatorTile::historySize; ++push)
        EXPECT_EQ (rig.tile.recordValue (0.5f), push <= ModulatorTile::historySize) << "push " << push;

    // A different value makes the trace change again at once.
    EXPECT_TRUE (rig.tile.recordValue (0.25f));
}

namespace
{
    enum class TileSituation
    {
        shown,
        minimised,
        assignMode
    };

    struct TileRepaintCase
    {
        const char* name;
        TileSituation situation;
        float settledValue;  // the value the whole trace shows before the tick
        float tickValue;
        bool repaints;
    };

    void PrintTo (const TileRepaintCase& c, std::ostream* out) { *out << c.name; }
}

class ModulatorTileRepaints : public ::testing::TestWithParam<TileRepaintCase> {};

TEST_P (ModulatorTileRepaints, OnlyWhenAShownTraceMoves)
{
    const auto& param = GetParam();
    TileRig rig;
    // The window hosts the tile and counts the repaints it receives.
    HeadlessWindow window (rig.tile);
    // Filling the whole history first leaves the trace settled, so only the single tick below can
    // move it.
    rig.feed (param.settledValue, ModulatorTile::historySize);
    window.setMinimisedState (param.situation == TileSituation::minimised);
    rig.tile.setAssignMode (param.situation == TileSituation::assignMode);
    // Resetting here keeps repaints caused by setup, minimising and assign mode out of the count.
    window.resetRepaintCount();

    rig.feed (param.tickValue, 1);

    EXPECT_EQ (window.getRepaintCount() > 0, param.repaints);
}

INSTANTIATE_TEST_SUITE_P (Ticks, ModulatorTileRepaints,
                          ::testing::Values (TileRepaintCase { "ValueMoved", TileSituation::shown, 0.0f, 0.5f, true },
                                             TileRepaintCase { "ValueStill", TileSituation::shown, 0.5f, 0.5f, false },
                                             TileRepaintCase { "Minimised", TileSituation::minimised, 0.0f, 0.5f, false },
                                             TileRepaintCase { "AssignMode", TileSituation::assignMode, 0.0f, 0.5f, false }),
                          CaseName());

//==============================================================================
// Hover: the Assign button shows while the pointer is on the tile, its button included.

namespace
{
    enum class HoverStep
    {
        enterTile,
        // A pointer left at (45, 64) is inside the button's bounds (4, 56, 82, 16), while (45, 80)
        // is below the 74 px tile.
        exitTile,     // pointer now at `point`, in tile coordinates
        // The button's origin is (4, 56), so (41, 30) is tile point (45, 86), off the tile, and
        // (41, -30) is (45, 26), on the body.
        exitButton,   // pointer now at `point`, in the button's coordinates
        assignMode
    };

    struct HoverCase
    {
        const char* name;
        std::vector<std::pair<HoverStep, juce::Point<float>>> steps;
        bool buttonVisible;
    };

    void PrintTo (const HoverCase& c, std::ostream* out) { *out << c.name; }
}

class ModulatorTileHover : public ::testing::TestWithParam<HoverCase> {};

TEST_P (ModulatorTileHover, ShowsAssignOnlyWhileThePointerIsOnTheTileOutsideAssignMode)
{
    TileRig rig;
    auto& tile = rig.tile;
    auto& button = tile.getAssignButton();

    // Steps run in order, so a case's result depends on the whole sequence, not only its last
    // step.
    for (const auto& [step, point] : GetParam().steps)
    {
        switch (step)
        {
            case HoverStep::enterTile:  tile.mouseEnter (ComponentProbe::mouseAt (tile, point)); break;
            case HoverStep::exitTile:   tile.mouseExit (ComponentProbe::mouseAt (tile, point)); break;
            case HoverStep::exitButton: tile.mouseExit (ComponentProbe::mouseAt (tile, point, &button)); break;
            // Assign mode is switched on without any pointer event, so the button must be hidden
            // by the mode change itself.
            case HoverStep::assignMode: tile.setAssignMode (true); break;
        }
    }

    EXPECT_EQ (button.isVisible(), GetParam().buttonVisible);
}

INSTANTIATE_TEST_SUITE_P (
    Moves, ModulatorTileHover,
    ::testing::Values (
        HoverCase { "EntryShowsIt", { { HoverStep::enterTile, { 45, 30 } } }, true },
        HoverCase { "MovingOntoItKeepsIt", { { HoverStep::enterTile, { 45, 30 } }, { HoverStep::exitTile, { 45, 64 } } }, true },
        HoverCase { "LeavingTheTileHidesIt", { { HoverStep::enterTile, { 45, 30 } }, { HoverStep::exitTile, { 45, 80 } } }, false },
        HoverCase { "LeavingStraightFromItHidesIt",
                    { { HoverStep::enterTile, { 45, 30 } }, { HoverStep::exitTile, { 45, 64 } }, { HoverStep::exitButton, { 41, 30 } } },
                    false },
        HoverCase { "ReturningToTheBodyKeepsIt",
                    { { HoverStep::enterTile, { 45, 30 } }, { HoverStep::exitTile, { 45, 64 } }, { HoverStep::exitButton, { 41, -30 } } },
                    true },
        HoverCase { "EnteringAssignModeHidesIt", { { HoverStep::enterTile, { 45, 30 } }, { HoverStep::assignMode, {} } }, false },
        HoverCase { "NeverShownInAssignMode", { { HoverStep::assignMode, {} }, { HoverStep::enterTile, { 45, 10 } } }, false }),
    CaseName());

//==============================================================================
// Clicks: the body reports the tile's source; a press on the shown Assign button is the button's.

namespace
{
    struct ClickCase
    {
        const char* name;
        bool assignMode;
        bool hovered;
        juce::Point<float> point;
        std::vector<int> tileClicks, assignModeClicks;
    };

    void PrintTo (const ClickCase& c, std::ostream* out) { *out << c.name; }
}

class ModulatorTileClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P (ModulatorTileClicks, ReachTheCallbackOfTheTilesState)
{
    constexpr int source = 3;
    TileRig rig (normalHeight, source);
    std::vector<int> tileClicks, assignModeClicks;
    rig.tile.onTileClicked = [&] (int index) { tileClicks.push_back (index); };
    rig.tile.onTileClickedInAssignMode = [&] (int index) { assignModeClicks.push_back (index); };
    // A press delivered through mouseDown must never reach the button's callback, so any call here
    // fails the test.
    rig.tile.onAssignClicked = [] (int) { FAIL() << "a press on the tile is no click of its button"; };

    rig.tile.setAssignMode (GetParam().assignMode);
    // Only an entered tile shows its Assign button, which decides whether (45, 64) hits the button
    // or the body.
    if (GetParam().hovered)
        rig.tile.mouseEnter (ComponentProbe::mouseAt (rig.tile, { 45, 30 }));
    rig.tile.mouseDown (ComponentProbe::mouseAt (rig.tile, GetParam().point));

    EXPECT_EQ (tileClicks, GetParam().tileClicks);
    EXPECT_EQ (assignModeClicks, GetParam().assignModeClicks);
}

// A press on the shown button at (45, 64) reports nothing to either tile callback; with the button
// hidden the same point is body and reports source 3; in assign mode it goes to
// onTileClickedInAssignMode instead.
INSTANTIATE_TEST_SUITE_P (
    Presses, ModulatorTileClicks,
    ::testing::Values (ClickCase { "Body", false, true, { 45, 30 }, { 3 }, {} },
                       ClickCase { "ShownAssignButton", false, true, { 45, 64 }, {}, {} },
                       ClickCase { "PlaceOfHiddenAssignButton", false, false, { 45, 64 }, { 3 }, {} },
                       ClickCase { "BodyInAssignMode", true, true, { 45, 64 }, {}, { 3 } }),
    CaseName());

TEST (ModulatorTileClicks, AssignButtonReportsTheTilesSource)
{
    TileRig rig (normalHeight, 4);
    std::vector<int> assigned;
    rig.tile.onAssignClicked = [&] (int index) { assigned.push_back (index); };

    // Invoking the button's onClick directly checks that the button reports the tile's own source
    // index, 4.
    rig.tile.getAssignButton().onClick();

    EXPECT_EQ (assigned, std::vector<int> { 4 });
}
