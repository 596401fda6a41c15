/*
 * Checks the modulation routing strip once it sits in the opened editor. While no source is
 * selected, a click on a tile's body switches the lower tabs to "LFOs"; in assign mode the click
 * leaves the tabs alone. A pill's depth bubble must not be cut off by the low strip. Tile tests
 * run once per index from the Range, and presses are delivered by calling mouseDown with a
 * hand-built event.
 */
#include "editor/Clipping.h"
#include "editor/EditorRig.h"
#include "editor/routing/RoutePill.h"
#include "editor/routing/ModRoutingStripComponent.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

// The strip in its slot of the editor: a tile's body brings the "LFOs" tab to the front.
class ModRoutingStripInEditor : public EditorRig,
                                public ::testing::WithParamInterface<int>
{
protected:
    ModRoutingStripComponent& strip() { return child<ModRoutingStripComponent> ("modStrip"); }
    juce::TabbedComponent& lowerTabs() { return child<juce::TabbedComponent> ("lowerTabs"); }

    // The event carries no modifiers, names the tile as both event and originating component, and
    // places the pointer at its centre in tile coordinates.
    void clickTileBody (int index)
    {
        auto& tile = strip().getTile (index);
        const auto centre = tile.getLocalBounds().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();
        tile.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre, {},
                                          juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                          juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                          juce::MouseInputSource::defaultTiltY, &tile, &tile, now, centre, now, 1, false));
    }
};

TEST_P (ModRoutingStripInEditor, TileBodyBringsTheLfoTabToTheFront)
{
    openEditor();
    // Starts on another tab so that arriving at "LFOs" is observable.
    lowerTabs().setCurrentTabIndex (0);
    // A tile height of 74 shows the strip is in its normal state; in assign mode tiles are 22
    // high.
    ASSERT_EQ (strip().getTile (GetParam()).getHeight(), 74);

    clickTileBody (GetParam());

    EXPECT_EQ (lowerTabs().getCurrentTabName(), "LFOs");
}

TEST_P (ModRoutingStripInEditor, TileInAssignModeLeavesTheTabsAlone)
{
    openEditor();
    // Index 1 is the "Envelopes" tab, which must still be current after the click.
    lowerTabs().setCurrentTabIndex (1);
    strip().selectSource (GetParam());

    clickTileBody (GetParam());

    EXPECT_EQ (lowerTabs().getCurrentTabName(), "Envelopes");
    // Clicking the selected tile's body leaves assign mode instead of switching tabs.
    EXPECT_EQ (strip().getSelectedSource(), -1);
}

INSTANTIATE_TEST_SUITE_P (EveryTile, ModRoutingStripInEditor, ::testing::Range (0, ModRoutingStripComponent::numTiles));

// The bubble of a pill's depth slider shows whole, although the pill and the strip around it
// are lower than the bubble.
using RoutePillInEditor = EditorRig;

TEST_F (RoutePillInEditor, DepthBubbleShowsWhole)
{
    openEditor();
    auto& strip = child<ModRoutingStripComponent> ("modStrip");
    // Source 1 gets one route so that selecting it produces exactly one pill.
    processor.modMatrix.addRoute (1, "F1_RES", 0.8f);
    strip.selectSource (1);
    ASSERT_EQ (strip.getNumPills(), 1);
    auto& slider = strip.getPill (0).getDepthSlider();

    const auto centre = slider.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // A left-button press makes the slider show its value bubble.
    slider.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                        juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                        juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                                        &slider, &slider, now, centre, now, 1, false));

    auto* bubble = slider.getCurrentPopupDisplay();
    ASSERT_NE (bubble, nullptr);
    // The bubble must hang from the editor rather than from the low pill. describeCut supplies the
    // failure message when firstHolderCutting returns a component.
    EXPECT_TRUE (editor->isParentOf (bubble));
    EXPECT_EQ (firstHolderCutting (*bubble), nullptr) << describeCut (*bubble);
}
