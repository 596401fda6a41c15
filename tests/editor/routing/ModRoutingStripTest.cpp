/*
 * Tests the modulation routing strip: a row of modulator tiles that switches between a normal
 * state and an assign mode for one selected source, which lists that source's routes as pills.
 * StripRig pairs a fresh processor with a strip of the editor's size. Tests call tile and button
 * handlers directly and run timerCallback by hand in place of the strip's polling. They then check
 * bounds, visibility, the matrix's routes and depths, and painted pixels read through
 * ComponentProbe. SafePointers to pills tell an in-place update apart from a rebuild.
 */
#include "editor/routing/ModRoutingStripComponent.h"
#include "editor/routing/RoutePill.h"
#include "editor/ModulatableSlider.h"

#include "ComponentProbe.h"

#include "core/AudioPluginAudioProcessor.h"
#include "support/ProcessorHarness.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    // Matches the strip's size in the editor, which leaves a 1246 px pill viewport.
    constexpr int stripWidth = 1290;
    constexpr int stripHeight = 90;

    // A fresh processor (with its default route LFO 1 -> "F1_CUTOFF" at 0.4) and a strip of
    // the editor's size on it.
    struct StripRig
    {
        // processor is declared before strip, so it is constructed first and its matrix exists
        // when the strip takes it.
        explicit StripRig (int width = stripWidth)
            : strip (processor.modMatrix, processor)
        {
            strip.setSize (width, stripHeight);
        }

        ModMatrix& matrix() { return processor.modMatrix; }

        // Delivers a press at the tile's centre straight to its mouseDown.
        void clickTile (int index)
        {
            auto& tile = strip.getTile (index);
            tile.mouseDown (ComponentProbe::mouseAt (tile, tile.getLocalBounds().getCentre().toFloat()));
        }

        std::vector<juce::String> pillDestinations()
        {
            std::vector<juce::String> result;
            for (int i = 0; i < strip.getNumPills(); ++i)
                result.push_back (strip.getPill (i).getDestination());
            return result;
        }

        AudioPluginAudioProcessor processor;
        ModRoutingStripComponent strip;
    };

    // Returns the first matching route's depth, or NaN when there is none. Tests check removal
    // with std::isnan because NaN compares unequal to every value.
    float depthOf (const ModMatrix& matrix, int source, const juce::String& dest)
    {
        for (const auto& route : matrix.getRoutesForSource (source))
            if (route.dest == dest)
                return route.depth;
        return std::numeric_limits<float>::quiet_NaN();
    }
}

//==============================================================================
// The two states and their layouts.

TEST (ModRoutingStripLayout, NormalStateShowsTheTitleAndFiveFullTiles)
{
    StripRig rig;
    auto& strip = rig.strip;

    EXPECT_EQ (strip.getSelectedSource(), -1);
    EXPECT_EQ (strip.getTitleLabel().getText(), "Modulators");
    EXPECT_EQ (strip.getTitleLabel().getBounds(), juce::Rectangle<int> (6, 6, 200, 16));
    // The tile row spans the strip less 6 px margins on each side (1290 - 12 = 1278). It is 74 px
    // high and ends 6 px above the bottom (10 + 74 = 84).
    EXPECT_EQ (strip.getTileRow().getBounds(), juce::Rectangle<int> (6, 10, 1278, 74));
    EXPECT_FALSE (strip.getCloseButton().isVisible());
    EXPECT_FALSE (strip.getPillViewport().isVisible());

    for (int k = 0; k < ModRoutingStripComponent::numTiles; ++k)
    {
        auto& tile = strip.getTile (k);
        // Tiles are 90 px wide on a 94 px pitch starting at 110, e.g. tile 4 spans 486 to 576.
        EXPECT_EQ (tile.getBounds(), juce::Rectangle<int> (110 + 94 * k, 0, 90, 74)) << "tile " << k;
        EXPECT_FALSE (tile.isInAssignMode());
        EXPECT_FALSE (tile.isSelected());
    }
}

TEST (ModRoutingStripLayout, AssignEntersAssignModeForThatSource)
{
    StripRig rig;
    auto& strip = rig.strip;
    auto& hoveredTile = strip.getTile (1);
    // Hovering shows the Assign button; its onClick is then called directly.
    hoveredTile.mouseEnter (ComponentProbe::mouseAt (hoveredTile, { 45, 30 }));
    ASSERT_TRUE (hoveredTile.getAssignButton().isVisible());

    hoveredTile.getAssignButton().onClick();

    EXPECT_EQ (strip.getSelectedSource(), 1);
    EXPECT_EQ (strip.getTitleLabel().getText(), "LFO 2");
    EXPECT_EQ (strip.getTitleLabel().getBounds(), juce::Rectangle<int> (6, 6, 200, 16));
    EXPECT_TRUE (strip.getCloseButton().isVisible());
    // The close button takes the right end (1284 - 28 = 1256), and the viewport stops 4 px before
    // it (6 + 1246 = 1252). The tile row shrinks to 22 px above the pills at y 38.
    EXPECT_EQ (strip.getCloseButton().getBounds(), juce::Rectangle<int> (1256, 6, 28, 78));
    EXPECT_TRUE (strip.getPillViewport().isVisible());
    EXPECT_EQ (strip.getPillViewport().getBounds(), juce::Rectangle<int> (6, 38, 1246, 46));
    EXPECT_EQ (strip.getTileRow().getBounds(), juce::Rectangle<int> (6, 10, 1246, 22));

    for (int k = 0; k < ModRoutingStripComponent::numTiles; ++k)
    {
        auto& tile = strip.getTile (k);
        EXPECT_EQ (tile.getBounds(), juce::Rectangle<int> (110 + 94 * k, 0, 90, 22)) << "tile " << k;
        EXPECT_TRUE (tile.isInAssignMode());
        EXPECT_EQ (tile.isSelected(), k == 1);
        EXPECT_FALSE (tile.getAssignButton().isVisible()) << "even under the pointer";
        // Both flags start true so the check fails unless the call clears them.
        bool clicksSelf = true, clicksChildren = true;
        tile.getAssignButton().getInterceptsMouseClicks (clicksSelf, clicksChildren);
        EXPECT_FALSE (clicksSelf || clicksChildren);
    }

    // A fresh hover over the shrunken tile must still not show the button.
    hoveredTile.mouseEnter (ComponentProbe::mouseAt (hoveredTile, { 45, 11 }));
    EXPECT_FALSE (hoveredTile.getAssignButton().isVisible());
}

namespace
{
    enum class StripAction
    {
        assign,      // the Assign button of tile `index`
        clickTile,   // a press on the body of tile `index`
        close        // the "X" button
    };

    // selectedAfter is -1 when no source is selected at the end. modulatorClicks lists the tiles
    // whose body click the strip reported.
    struct StateCase
    {
        const char* name;
        std::vector<std::pair<StripAction, int>> actions;
        int selectedAfter;
        std::vector<int> modulatorClicks;
    };

    void PrintTo (const StateCase& c, std::ostream* out) { *out << c.name; }
}

class ModRoutingStripStates : public ::testing::TestWithParam<StateCase> {};

TEST_P (ModRoutingStripStates, FollowAssignTileClicksAndClose)
{
    StripRig rig;
    auto& strip = rig.strip;
    std::vector<int> modulatorClicks;
    // Records each tile index reported through onModulatorClicked; the expected lists contain only
    // clicks made outside assign mode.
    strip.onModulatorClicked = [&] (int index) { modulatorClicks.push_back (index); };

    for (const auto& [action, index] : GetParam().actions)
    {
        switch (action)
        {
            case StripAction::assign:    strip.getTile (index).getAssignButton().onClick(); break;
            case StripAction::clickTile: rig.clickTile (index); break;
            case StripAction::close:     strip.getCloseButton().onClick(); break;
        }
    }

    const int selected = GetParam().selectedAfter;
    EXPECT_EQ (strip.getSelectedSource(), selected);
    EXPECT_EQ (modulatorClicks, GetParam().modulatorClicks);
    // The title shows the selected tile's name, or "Modulators" when none is selected.
    EXPECT_EQ (strip.getTitleLabel().getText(), selected < 0 ? juce::String ("Modulators") : strip.getTile (selected).getName());
    EXPECT_EQ (strip.getPillViewport().isVisible(), selected >= 0);
    EXPECT_EQ (strip.getCloseButton().isVisible(), selected >= 0);
    EXPECT_EQ (strip.getTileRow().getHeight(), selected < 0 ? 74 : 22);

    for (int k = 0; k < ModRoutingStripComponent::numTiles; ++k)
    {
        auto& tile = strip.getTile (k);
        EXPECT_EQ (tile.isInAssignMode(), selected >= 0) << "tile " << k;
        EXPECT_EQ (tile.isSelected(), k == selected) << "tile " << k;
        bool clicksSelf = false, clicksChildren = false;
        tile.getAssignButton().getInterceptsMouseClicks (clicksSelf, clicksChildren);
        // Assign buttons take clicks only in the normal state.
        EXPECT_EQ (clicksSelf, selected < 0) << "tile " << k;
    }
}

// In the last sequence, the click on tile 2 only leaves assign mode and is not reported; the
// following click on tile 0 is.
INSTANTIATE_TEST_SUITE_P (
    Sequences, ModRoutingStripStates,
    ::testing::Values (
        StateCase { "TileBodyOutsideAssignModeAsksForTheLfoTab", { { StripAction::clickTile, 3 } }, -1, { 3 } },
        StateCase { "AnotherTileSwitchesSource", { { StripAction::assign, 1 }, { StripAction::clickTile, 3 } }, 3, {} },
        StateCase { "SelectedTileLeaves", { { StripAction::assign, 4 }, { StripAction::clickTile, 4 } }, -1, {} },
        StateCase { "CloseButtonLeaves", { { StripAction::assign, 0 }, { StripAction::close, 0 } }, -1, {} },
        StateCase { "AssignAgainAfterLeaving",
                    { { StripAction::assign, 0 }, { StripAction::close, 0 }, { StripAction::assign, 2 } }, 2, {} },
        StateCase { "TileBodyAfterLeavingAsksForTheLfoTab",
                    { { StripAction::assign, 2 }, { StripAction::clickTile, 2 }, { StripAction::clickTile, 0 } }, -1, { 0 } }),
    CaseName());

//==============================================================================
// Each tile traces its own source: the LFO outputs and the modulation envelopes' levels.

TEST (ModRoutingStripTiles, TraceTheLiveValueOfTheirOwnSource)
{
    ProcessorHarness h;
    // Sines at the lowest rate hold still near the value their phase offset gives them.
    const float phases[] { 0.25f, 0.75f, 0.0f };
    // With sync off, wave 0, 0.01 Hz, no smoothing and bipolar output, phases 0.25, 0.75 and 0.0
    // hold LFO 1 to 3 near 1, -1 and 0.
    for (int lfo = 0; lfo < 3; ++lfo)
    {
        const juce::String prefix = "LFO" + juce::String (lfo + 1);
        h.setParameter (prefix + "_SYNC", 0.0f);
        h.setParameter (prefix + "_WAVE", 0.0f);
        h.setParameter (prefix + "_RATE_HZ", 0.01f);
        h.setParameter (prefix + "_SMOOTH", 0.0f);
        h.setParameter (prefix + "_UNIPOLAR", 0.0f);
        h.setParameter (prefix + "_PHASE", phases[lfo]);
    }
    // Both envelopes rise at once to their sustain level, which tells them apart.
    const float sustains[] { 1.0f, 0.5f };
    for (int env = 0; env < 2; ++env)
    {
        const juce::String prefix = "MODENV" + juce::String (env + 1);
        // Very short attack and decay mean each envelope reads its sustain after the rendered
        // blocks.
        h.setParameter (prefix + "_A", 0.001f);
        h.setParameter (prefix + "_D", 0.001f);
        h.setParameter (prefix + "_S", sustains[env]);
    }
    h.noteOn (60);
    for (int block = 0; block < 20; ++block)
        h.renderBlock();

    ModRoutingStripComponent strip (h.processor.modMatrix, h.processor);
    strip.setSize (stripWidth, stripHeight);

    // Tile order is LFO 1 to 3, then the two envelopes at sustain 1 and 0.5.
    const float expected[] { 1.0f, -1.0f, 0.0f, 1.0f, 0.5f };
    for (int k = 0; k < ModRoutingStripComponent::numTiles; ++k)
    {
        auto& tile = strip.getTile (k);
        // Runs the tile's timer historySize times so its whole history holds the current value.
        for (int tick = 0; tick < ModulatorTile::historySize; ++tick)
            tile.timerCallback();
        const auto image = ComponentProbe::paint (tile);

        // The graph runs from y 21, 49 px high, with its faint mid-line in row 45; +1 sits 45 %
        // of the graph's height above the mid-line.
        const juce::Colour background { 0xff1f1f1f };
        // The mid-line row is white at alpha 0x1a over the background, so coverage on row 45 is
        // measured against that blend.
        const auto midLine = background.overlaidWith (juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
        float weighted = 0.0f, total = 0.0f;
        for (int y = 18; y < tile.getHeight(); ++y)
        {
            // Column 45 is the middle of the 90 px tile. Negative coverage is clamped to 0 so it
            // cannot pull the centroid.
            const float ink = juce::jmax (0.0f, ComponentProbe::coverage (image.getPixelAt (45, y), y == 45 ? midLine : background,
                                                                           tile.getColour()));
            weighted += ink * ((float) y + 0.5f);
            total += ink;
        }
        ASSERT_GT (total, 0.0f) << "tile " << k;
        // weighted / total is the ink's centroid row. The mid-line's row centre is 45.5 and full
        // scale is 0.45 × 49 ≈ 22.05 px, so ink centred at 23.45 reads +1 and at 67.55 reads -1.
        const float traced = (45.5f - weighted / total) / (49.0f * 0.45f);
        EXPECT_NEAR (traced, expected[k], 0.05f) << "tile " << k;
    }
}

//==============================================================================
// Pills: one per route of the selected source, in list order.

namespace
{
    struct PillRowCase
    {
        const char* name;
        int stripWidth;
        int containerWidth;
        bool scrollBar;
    };

    void PrintTo (const PillRowCase& c, std::ostream* out) { *out << c.name; }
}

class ModRoutingStripPillRow : public ::testing::TestWithParam<PillRowCase> {};

TEST_P (ModRoutingStripPillRow, ThreeRoutesGivePillsEvery220Px)
{
    StripRig rig (GetParam().stripWidth);
    // The LFO 1 route is added between LFO 2 routes so that the pills must skip other sources
    // while keeping list order.
    rig.matrix().addRoute (lfo2, "F2_RES", 0.25f);
    rig.matrix().addRoute (lfo1, "F2_PAN", 0.5f);
    rig.matrix().addRoute (lfo2, "E1_VOL", -0.75f);
    rig.matrix().addRoute (lfo2, "F1_CUTOFF", 0.125f);

    rig.strip.selectSource (lfo2);

    ASSERT_EQ (rig.pillDestinations(), (std::vector<juce::String> { "F2_RES", "E1_VOL", "F1_CUTOFF" }));
    const float depths[] { 0.25f, -0.75f, 0.125f };
    for (int k = 0; k < 3; ++k)
    {
        auto& pill = rig.strip.getPill (k);
        // Pills are 216 px wide on a 220 px pitch, inside the pill container.
        EXPECT_EQ (pill.getBounds(), juce::Rectangle<int> (220 * k, 0, 216, 46)) << "pill " << k;
        EXPECT_EQ (pill.getParentComponent(), &rig.strip.getPillContainer());
        EXPECT_EQ (pill.getDestinationLabel().getText(), pill.getDestination());
        EXPECT_FLOAT_EQ ((float) pill.getDepthSlider().getValue(), depths[k]) << "pill " << k;
    }

    // The container is never narrower than the viewport here. Three pills need 660 px, so it is
    // 1246 px in the wide viewport, and 660 px with a scroll bar in the 456 px one.
    EXPECT_EQ (rig.strip.getPillContainer().getBounds(), juce::Rectangle<int> (0, 0, GetParam().containerWidth, 46));
    EXPECT_EQ (rig.strip.getPillViewport().getHorizontalScrollBar().isVisible(), GetParam().scrollBar);
}

// A 500 px strip leaves a 456 px viewport; the editor's leaves 1246 px.
INSTANTIATE_TEST_SUITE_P (Widths, ModRoutingStripPillRow,
                          ::testing::Values (PillRowCase { "WiderViewport", stripWidth, 1246, false },
                                             PillRowCase { "NarrowerViewport", 500, 660, true }),
                          CaseName());

TEST (ModRoutingStripPills, LayOutLabelSliderAndRemoveButton)
{
    StripRig rig;
    rig.strip.selectSource (lfo1);
    ASSERT_EQ (rig.strip.getNumPills(), 1);
    auto& pill = rig.strip.getPill (0);

    // Label and slider share a 188 px column starting at x 8, at y 14 and 30. The remove button
    // sits 2 px to its right at 198.
    EXPECT_EQ (pill.getDestinationLabel().getBounds(), juce::Rectangle<int> (8, 14, 188, 16));
    EXPECT_EQ (pill.getDepthSlider().getBounds(), juce::Rectangle<int> (8, 30, 188, 16));
    EXPECT_EQ (pill.getRemoveButton().getBounds(), juce::Rectangle<int> (198, 22, 16, 16));
    EXPECT_EQ (pill.getRemoveButton().getName(), "xbutton");
    EXPECT_DOUBLE_EQ (pill.getDepthSlider().getMinimum(), -1.0);
    EXPECT_DOUBLE_EQ (pill.getDepthSlider().getMaximum(), 1.0);
    EXPECT_DOUBLE_EQ (pill.getDepthSlider().getInterval(), 0.001);
}

TEST (ModRoutingStripPills, FreshSoundListsTheDefaultRouteAtItsDepth)
{
    StripRig rig;
    rig.strip.selectSource (lfo1);

    ASSERT_EQ (rig.pillDestinations(), std::vector<juce::String> { "F1_CUTOFF" });
    // The processor's default LFO 1 route carries depth 0.4.
    EXPECT_NEAR (rig.strip.getPill (0).getDepthSlider().getValue(), 0.4, 1.0e-6);
}

TEST (ModRoutingStripPills, SelectingASourceWithoutRoutesShowsAnEmptyRow)
{
    StripRig rig;
    rig.strip.selectSource (modEnvelope2);

    EXPECT_EQ (rig.strip.getNumPills(), 0);
    EXPECT_EQ (rig.strip.getPillContainer().getNumChildComponents(), 0);
    // Even with no pills the container keeps the viewport's width.
    EXPECT_EQ (rig.strip.getPillContainer().getWidth(), 1246);
}

TEST (ModRoutingStripPills, DepthSliderEditsItsRouteInPlace)
{
    StripRig rig;
    rig.matrix().addRoute (lfo2, "F1_CUTOFF", 0.1f);
    rig.strip.selectSource (lfo2);
    juce::Component::SafePointer<juce::Component> pill (&rig.strip.getPill (0));
    // Depth edits must not count as changes to the route list.
    const int changeCount = rig.matrix().getChangeCount();

    rig.strip.getPill (0).getDepthSlider().setValue (-0.625, juce::sendNotificationSync);
    // A tick after the edit must neither rebuild the pills nor undo the value.
    rig.strip.timerCallback();

    EXPECT_FLOAT_EQ (depthOf (rig.matrix(), lfo2, "F1_CUTOFF"), -0.625f);
    EXPECT_FLOAT_EQ (depthOf (rig.matrix(), lfo1, "F1_CUTOFF"), 0.4f) << "other sources' routes untouched";
    EXPECT_EQ (rig.matrix().getChangeCount(), changeCount);
    // A SafePointer becomes null when its component is deleted, so non-null means the pill
    // survived.
    EXPECT_NE (pill, nullptr) << "no rebuild under the user's mouse";
}

TEST (ModRoutingStripPills, ShowTheMatrixDepthWithinOneTickAfterItIsSetElsewhere)
{
    StripRig rig;
    rig.matrix().addRoute (lfo2, "F1_RES", 0.8f);
    rig.matrix().addRoute (lfo2, "E1_VOL", -0.25f);
    rig.strip.selectSource (lfo2);
    juce::Component::SafePointer<juce::Component> pill (&rig.strip.getPill (0));
    const int changeCount = rig.matrix().getChangeCount();

    // Choosing "LFO 2" again in the knob's menu sets the route back to its starting depth.
    rig.matrix().addRoute (lfo2, "F1_RES", ModulatableSlider::lfoRouteDepth);
    // Adding an existing source and destination changes only its depth, so the change count stays
    // the same.
    ASSERT_EQ (rig.matrix().getChangeCount(), changeCount) << "the route list itself is unchanged";
    rig.strip.timerCallback();

    // The tick copies the matrix depth into the pill's slider; the test expects 0.3 for
    // lfoRouteDepth.
    EXPECT_DOUBLE_EQ (rig.strip.getPill (0).getDepthSlider().getValue(), 0.3);
    EXPECT_DOUBLE_EQ (rig.strip.getPill (1).getDepthSlider().getValue(), -0.25);
    EXPECT_NE (pill, nullptr) << "the pills were updated, not rebuilt";
    EXPECT_FLOAT_EQ (depthOf (rig.matrix(), lfo2, "F1_RES"), 0.3f) << "showing the depth wrote nothing back";
}

TEST (ModRoutingStripPills, RemoveButtonRemovesTheRouteAndThePillGoesAtTheNextTick)
{
    StripRig rig;
    rig.matrix().addRoute (lfo3, "F2_RES", 0.2f);
    rig.matrix().addRoute (lfo3, "F2_PAN", 0.3f);
    rig.matrix().addRoute (lfo3, "E2_VOL", 0.4f);
    rig.strip.selectSource (lfo3);

    // The route leaves the matrix at once, but the pill is only removed at the next tick.
    rig.strip.getPill (1).getRemoveButton().onClick();

    EXPECT_TRUE (std::isnan (depthOf (rig.matrix(), lfo3, "F2_PAN")));
    EXPECT_EQ (rig.strip.getNumPills(), 3) << "the pill stays until the strip polls";

    rig.strip.timerCallback();
    EXPECT_EQ (rig.pillDestinations(), (std::vector<juce::String> { "F2_RES", "E2_VOL" }));
    // The surviving pills close up: E2_VOL moves from 440 to 220.
    EXPECT_EQ (rig.strip.getPill (1).getBounds().getX(), 220);
}

namespace
{
    struct ExternalChangeCase
    {
        const char* name;
        void (*change) (ModMatrix&);
        std::vector<juce::String> destinationsAfter;
    };

    void PrintTo (const ExternalChangeCase& c, std::ostream* out) { *out << c.name; }
}

class ModRoutingStripFollowsTheMatrix : public ::testing::TestWithParam<ExternalChangeCase> {};

TEST_P (ModRoutingStripFollowsTheMatrix, WithinOneTimerTick)
{
    StripRig rig;
    rig.matrix().addRoute (lfo1, "F2_RES", 0.2f);
    rig.strip.selectSource (lfo1);
    // Two pills: the processor's default LFO 1 route to F1_CUTOFF and the F2_RES route just added.
    ASSERT_EQ (rig.strip.getNumPills(), 2);

    GetParam().change (rig.matrix());
    rig.strip.timerCallback();

    EXPECT_EQ (rig.pillDestinations(), GetParam().destinationsAfter);
}

// Each change is made directly on the matrix, and one tick must bring the pills in line.
INSTANTIATE_TEST_SUITE_P (
    Changes, ModRoutingStripFollowsTheMatrix,
    ::testing::Values (
        ExternalChangeCase { "RouteRemovedFromAKnobMenu", [] (ModMatrix& m) { m.removeRoute (lfo1, "F1_CUTOFF"); }, { "F2_RES" } },
        ExternalChangeCase { "AllModulationOfAKnobRemoved", [] (ModMatrix& m) { m.removeRoutesForDestination ("F2_RES"); }, { "F1_CUTOFF" } },
        ExternalChangeCase { "RouteAdded", [] (ModMatrix& m) { m.addRoute (lfo1, "E1_VOL", 0.3f); }, { "F1_CUTOFF", "F2_RES", "E1_VOL" } },
        ExternalChangeCase { "ListReplaced",
                             [] (ModMatrix& m)
                             {
                                 // Replaces the whole route list with one route, source 0 to
                                 // F2_PAN at 0.5, so both earlier pills go.
                                 juce::ValueTree routes (ModMatrix::routesType);
                                 routes.appendChild (juce::ValueTree (ModMatrix::routeType, { { ModMatrix::sourceProperty, 0 },
                                                                                              { ModMatrix::destProperty, "F2_PAN" },
                                                                                              { ModMatrix::depthProperty, 0.5 } }),
                                                     nullptr);
                                 m.fromValueTree (routes);
                             },
                             { "F2_PAN" } }),
    CaseName());

TEST (ModRoutingStripFollowsTheMatrix, NothingChangedMeansNoRebuild)
{
    StripRig rig;
    rig.strip.selectSource (lfo1);
    juce::Component::SafePointer<juce::Component> pill (&rig.strip.getPill (0));

    // Two ticks with no matrix change must keep the same pill objects.
    rig.strip.timerCallback();
    rig.strip.timerCallback();

    EXPECT_NE (pill, nullptr);
}

//==============================================================================
// A pill shows its source the way the source's tile does: same caption, same colour.

namespace
{
    struct SourceCase
    {
        const char* name;
        int source;
        const char* caption;
        juce::uint32 colour;
    };

    void PrintTo (const SourceCase& c, std::ostream* out) { *out << c.name; }
}

class ModRoutingStripSourceLook : public ::testing::TestWithParam<SourceCase> {};

TEST_P (ModRoutingStripSourceLook, PillCaptionAndColourAreThoseOfTheSourcesTile)
{
    const auto& param = GetParam();
    const juce::Colour colour (param.colour);
    StripRig rig;
    rig.matrix().addRoute (param.source, "F2_RES", 0.5f);
    rig.strip.selectSource (param.source);

    // The tile index used here is the source number.
    auto& tile = rig.strip.getTile (param.source);
    EXPECT_EQ (tile.getName(), param.caption);
    EXPECT_EQ (tile.getColour(), colour);
    EXPECT_EQ (rig.strip.getTitleLabel().getText(), param.caption);

    // The added route comes last in the list, so it is the last pill; for lfo1 the default route
    // comes before it.
    auto& pill = rig.strip.getPill (rig.strip.getNumPills() - 1);
    ASSERT_EQ (pill.getDestination(), "F2_RES");
    const auto image = ComponentProbe::paint (pill);
    // Pixel (1, 23), at the pill's left edge, lies on its colour stripe.
    EXPECT_LE (ComponentProbe::channelDistance (image.getPixelAt (1, 23), colour), 1) << "stripe";

    // The caption row, against the expected caption drawn alone in the source's colour: the
    // pill's faint body fill is the only difference allowed.
    juce::Image expected (juce::Image::ARGB, pill.getWidth(), pill.getHeight(), true);
    {
        juce::Graphics g (expected);
        g.fillAll (juce::Colours::black);
        g.setColour (colour);
        g.setFont (juce::Font (9.5f));
        // The caption is drawn alone at font height 9.5 in a box 10 px in from each side, starting
        // at y 2 and 12 px high; only rows 2 to 13 inside that box are compared.
        g.drawText (param.caption, juce::Rectangle<float> (10.0f, 2.0f, (float) pill.getWidth() - 20.0f, 12.0f),
                    juce::Justification::centredLeft, true);
    }
    int worst = 0;
    for (int y = 2; y < 14; ++y)
        for (int x = 10; x < pill.getWidth() - 10; ++x)
            worst = juce::jmax (worst, ComponentProbe::channelDistance (image.getPixelAt (x, y), expected.getPixelAt (x, y)));
    // Up to 12 per channel allows for the pill's faint body fill.
    EXPECT_LE (worst, 12);
}

// The envelope sources are captioned "Env 2" and "Env 3", and each colour must match both the tile
// and the pill.
INSTANTIATE_TEST_SUITE_P (Sources, ModRoutingStripSourceLook,
                          ::testing::Values (SourceCase { "Lfo1", lfo1, "LFO 1", 0xff42a5f5 },
                                             SourceCase { "Lfo2", lfo2, "LFO 2", 0xffab47bc },
                                             SourceCase { "Lfo3", lfo3, "LFO 3", 0xffffa726 },
                                             SourceCase { "ModEnvelope1", modEnvelope1, "Env 2", 0xff66bb6a },
                                             SourceCase { "ModEnvelope2", modEnvelope2, "Env 3", 0xffec407a }),
                          CaseName());
