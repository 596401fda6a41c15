/*
 * Tests ModulatableSlider against a ModMatrix in three ways: the modulation menu from
 * createModulationMenu, the rings painted around the knob for routes to its parameter, and the
 * repaints its timer asks for. Menu tests flatten the menu to text lines or fire an item's action
 * directly, then compare the matrix's routes as (source, destination, depth) tuples in list order.
 * Ring tests paint the knob into an image over black and compare pixels at known radii with the
 * expected ring colours. Timer tests put the knob in a HeadlessWindow, call timerCallback by hand
 * and read the window's repaint count.
 */
#include "editor/ModSourceStyle.h"
#include "editor/ModulatableSlider.h"
#include "support/CaseName.h"
#include "support/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

namespace
{
    // The parameter ID most knobs in these tests are bound to.
    const juce::String cutoff { "F1_CUTOFF" };

    // A menu as lines of text: "# title" for a section header, "---" for a separator.
    std::vector<std::string> linesOf (const juce::PopupMenu& menu)
    {
        std::vector<std::string> lines;
        // Built without recursion, the iterator walks only the top level of the menu.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            if (item.isSeparator)
                lines.push_back ("---");
            else if (item.isSectionHeader)
                lines.push_back ("# " + item.text.toStdString());
            else
                lines.push_back (item.text.toStdString());
        }
        return lines;
    }

    // Chooses the item with this text, as the menu does when the user clicks it.
    bool choose (const juce::PopupMenu& menu, const juce::String& text)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            // Section headers and items without an action are passed over; returning false when
            // nothing matches lets the caller's ASSERT fail instead of the matrix silently staying
            // as it was.
            if (item.text == text && ! item.isSectionHeader && item.action != nullptr)
            {
                item.action();
                return true;
            }
        }
        return false;
    }

    using RouteTuple = std::tuple<int, std::string, float>;

    // dest becomes a std::string so gtest can compare and print vectors of tuples; depths compare
    // exactly, so an item must store the very float listed.
    std::vector<RouteTuple> routesOf (const ModMatrix& matrix)
    {
        std::vector<RouteTuple> result;
        for (const auto& route : matrix.getRoutes())
            result.emplace_back (route.source, route.dest.toStdString(), route.depth);
        return result;
    }

    void addRoutes (ModMatrix& matrix, const std::vector<RouteTuple>& routes)
    {
        for (const auto& [source, dest, depth] : routes)
            matrix.addRoute (source, dest, depth);
    }
}

TEST (ModulatableSliderMenu, WithoutRoutesOffersOnlyTheSources)
{
    ModMatrix matrix;
    // A route to a different destination, which must add no removal item to this knob's menu.
    matrix.addRoute (lfo1, "F2_CUTOFF", 0.4f); // another knob's route
    ModulatableSlider knob (matrix, cutoff);

    const std::vector<std::string> expected { "# LFOs", "LFO 1", "LFO 2", "LFO 3", "---",
                                              "# Envelopes", "Mod Env 1", "Mod Env 2" };
    EXPECT_EQ (linesOf (knob.createModulationMenu()), expected);
}

TEST (ModulatableSliderMenu, ListsRemovalsBySourceThenTheSourcesThenRemoveAll)
{
    ModMatrix matrix;
    // Routes are added out of source order, and two of them go to other parameters.
    addRoutes (matrix, { { lfo2, "F1_CUTOFF", 0.3f },
                         { modEnvelope2, "F1_CUTOFF", 1.0f },
                         { lfo1, "F1_CUTOFF", -0.25f },
                         { modEnvelope1, "F1_RES", 0.5f },
                         { lfo3, "E1_VOL", 0.7f } });
    ModulatableSlider knob (matrix, cutoff);

    // Removal items follow source order (LFO 1, LFO 2, Mod Env 2), not the order routes were
    // added, print the depth to two decimals with its sign, and list only routes to F1_CUTOFF;
    // Remove all comes last and is absent from the route-free menu of the previous test.
    const std::vector<std::string> expected {
        "Remove LFO 1 (depth: -0.25)", "Remove LFO 2 (depth: 0.30)", "Remove Mod Env 2 (depth: 1.00)", "---",
        "# LFOs", "LFO 1", "LFO 2", "LFO 3", "---",
        "# Envelopes", "Mod Env 1", "Mod Env 2", "---",
        "Remove all modulation"
    };
    EXPECT_EQ (linesOf (knob.createModulationMenu()), expected);
}

TEST (ModulatableSliderMenu, EveryChoosableItemHasAnIdTheMenuCanReturnAndAnAction)
{
    ModMatrix matrix;
    matrix.addRoute (lfo1, cutoff, 0.3f);
    ModulatableSlider knob (matrix, cutoff);

    // The iterator keeps a reference to the menu, so the menu must outlive the loop.
    const auto menu = knob.createModulationMenu();
    juce::Array<int> ids;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator || item.isSectionHeader)
            continue;

        SCOPED_TRACE (item.text);
        EXPECT_NE (item.itemID, 0); // an item with ID 0 is shown but can never be chosen
        // A chosen item is told apart by its ID alone, so no two choosable items may share one.
        EXPECT_FALSE (ids.contains (item.itemID));
        EXPECT_NE (item.action, nullptr);
        ids.add (item.itemID);
    }
}

// The knob's parameter ID, the routes before, the text of the item chosen and the routes expected
// after, in list order.
struct MenuActionCase
{
    std::string name;
    juce::String knob;
    std::vector<RouteTuple> before;
    juce::String item;
    std::vector<RouteTuple> after;
};

class ModulatableSliderMenuAction : public ::testing::TestWithParam<MenuActionCase> {};

TEST_P (ModulatableSliderMenuAction, ChangesTheMatrixAsTheItemSays)
{
    const auto& c = GetParam();
    ModMatrix matrix;
    addRoutes (matrix, c.before);
    ModulatableSlider knob (matrix, c.knob);

    ASSERT_TRUE (choose (knob.createModulationMenu(), c.item));
    EXPECT_EQ (routesOf (matrix), c.after);
}

// The cases show that an LFO is added at depth 0.3 and a mod envelope at 0.5, that choosing an
// already routed source resets its depth in place (LFO 2 at -0.8 becomes 0.3 and stays first),
// that removals touch only this knob's routes, and that an LFO is refused on its own rate and on a
// parameter of an LFO it already modulates: LFO 1 drives LFO2_PHASE, so LFO 2 on LFO1_SMOOTH would
// close a loop.
INSTANTIATE_TEST_SUITE_P (
    Items, ModulatableSliderMenuAction,
    ::testing::Values (
        MenuActionCase { "Lfo1AddsAtDepth0_3", "F1_CUTOFF", {}, "LFO 1", { { lfo1, "F1_CUTOFF", 0.3f } } },
        MenuActionCase { "Lfo3AddsAtDepth0_3", "F1_CUTOFF", {}, "LFO 3", { { lfo3, "F1_CUTOFF", 0.3f } } },
        MenuActionCase { "ModEnv1AddsAtDepth0_5", "F1_CUTOFF", {}, "Mod Env 1", { { modEnvelope1, "F1_CUTOFF", 0.5f } } },
        MenuActionCase { "ModEnv2AddsAtDepth0_5", "E2_O3_LEVEL", {}, "Mod Env 2", { { modEnvelope2, "E2_O3_LEVEL", 0.5f } } },
        MenuActionCase { "RoutedSourceIsResetToTheDefaultDepth", "F1_CUTOFF",
                         { { lfo2, "F1_CUTOFF", -0.8f }, { lfo1, "F1_CUTOFF", 0.1f } }, "LFO 2",
                         { { lfo2, "F1_CUTOFF", 0.3f }, { lfo1, "F1_CUTOFF", 0.1f } } },
        MenuActionCase { "RemoveTakesOnlyThatSourcesRouteToThisKnob", "F1_CUTOFF",
                         { { lfo2, "F1_CUTOFF", 0.3f }, { lfo2, "F1_RES", 0.2f }, { lfo1, "F1_CUTOFF", 0.1f } },
                         "Remove LFO 2 (depth: 0.30)",
                         { { lfo2, "F1_RES", 0.2f }, { lfo1, "F1_CUTOFF", 0.1f } } },
        MenuActionCase { "RemoveAllKeepsOtherKnobsRoutes", "F1_CUTOFF",
                         { { lfo2, "F1_CUTOFF", 0.3f }, { modEnvelope1, "F1_RES", 0.2f }, { modEnvelope2, "F1_CUTOFF", 1.0f } },
                         "Remove all modulation", { { modEnvelope1, "F1_RES", 0.2f } } },
        MenuActionCase { "LfoOnItsOwnRateIsRefused", "LFO1_RATE_HZ", {}, "LFO 1", {} },
        MenuActionCase { "AnotherLfoOnTheRateIsAccepted", "LFO1_RATE_HZ", {}, "LFO 2", { { lfo2, "LFO1_RATE_HZ", 0.3f } } },
        MenuActionCase { "LoopBetweenTwoLfosIsRefused", "LFO1_SMOOTH", { { lfo1, "LFO2_PHASE", 0.3f } }, "LFO 2",
                         { { lfo1, "LFO2_PHASE", 0.3f } } }),
    CaseName());

// The menu is kept while the knob is destroyed, so the test passes only if an item's action needs
// nothing from the knob itself.
TEST (ModulatableSliderMenu, ItemChosenAfterTheKnobIsGoneStillEditsTheMatrix)
{
    ModMatrix matrix;
    matrix.addRoute (lfo3, cutoff, 0.3f);
    auto knob = std::make_unique<ModulatableSlider> (matrix, cutoff);
    const auto menu = knob->createModulationMenu();
    knob.reset();

    ASSERT_TRUE (choose (menu, "Remove LFO 3 (depth: 0.30)"));
    EXPECT_TRUE (matrix.getRoutes().empty());
}

// A knob of 200 x 100 px over black, at mid travel, with its rings' sources at full scale: the
// first ring lies 48 px from the centre, right of it (3 o'clock) when a route swings the knob
// clockwise past a quarter turn.
class ModulatableSliderRings : public ::testing::Test
{
protected:
    // Range 0..1 at 0.5 puts the knob straight up, and every source from lfo1 through modEnvelope2
    // is held at 1, so a route moves the ring's end by its full depth.
    ModulatableSliderRings()
    {
        knob.setSize (200, 100);
        knob.setRange (0.0, 1.0);
        knob.setValue (0.5, juce::dontSendNotification);
        for (int source = lfo1; source <= modEnvelope2; ++source)
            matrix.setSourceValue (source, 1.0f);
    }

    juce::Image paintKnob()
    {
        // A cleared ARGB image filled black gives ring pixels a known background for ringOver.
        juce::Image image (juce::Image::ARGB, knob.getWidth(), knob.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        knob.paintEntireComponent (g, false);
        return image;
    }

    // The colour a fully covered ring pixel should have: the source's colour at alpha 0xd9 laid
    // over the background.
    static juce::Colour ringOver (juce::Colour background, int source)
    {
        return background.overlaidWith (ModSourceStyle::colourOf (source).withAlpha ((juce::uint8) 0xd9));
    }

    static float distance (juce::Colour a, juce::Colour b)
    {
        // Sum of per-channel differences, from 0 for equal colours to 3 for black against white;
        // alpha is not compared.
        return std::abs (a.getFloatRed() - b.getFloatRed()) + std::abs (a.getFloatGreen() - b.getFloatGreen())
               + std::abs (a.getFloatBlue() - b.getFloatBlue());
    }

    // (100, 50) is the middle of the 200 x 100 knob.
    static constexpr int centreX = 100, centreY = 50, firstRadius = 48;

    ModMatrix matrix;
    ModulatableSlider knob { matrix, cutoff };
};

TEST_F (ModulatableSliderRings, TwoRoutesDrawTwoRingsFourPixelsApartInListOrder)
{
    // With the knob at 0.5 and both sources at 1, a depth of 0.5 takes the modulated value to 1.0,
    // so both arcs run clockwise from straight up to the end of travel and cross 3 o'clock.
    matrix.addRoute (lfo2, cutoff, 0.5f);
    matrix.addRoute (lfo1, cutoff, 0.5f);
    const auto image = paintKnob();
    const auto black = juce::Colours::black;

    // A 2.5 px stroke fully covers the two pixels whose left edges are radius - 1 and radius
    // and a quarter of each neighbour.
    const auto firstRing = ringOver (black, lfo2), secondRing = ringOver (black, lfo1);
    // The route added first, LFO 2, gets the inner ring at radius 48 and LFO 1 the one 4 px out,
    // so pixels 147 and 148 show LFO 2 and 151 and 152 show LFO 1.
    for (int x : { centreX + firstRadius - 1, centreX + firstRadius })
        EXPECT_LT (distance (image.getPixelAt (x, centreY), firstRing), 0.05f) << x;
    for (int x : { centreX + firstRadius + 3, centreX + firstRadius + 4 })
        EXPECT_LT (distance (image.getPixelAt (x, centreY), secondRing), 0.05f) << x;
    // Pixels 150 and 153 take only part of a stroke, so they need only stay within 0.6 of black.
    for (int x : { centreX + firstRadius + 2, centreX + firstRadius + 5 })
        EXPECT_LT (distance (image.getPixelAt (x, centreY), black), 0.6f) << x;
    // The swing is clockwise only: nothing at 9 o'clock.
    EXPECT_LT (distance (image.getPixelAt (centreX - firstRadius, centreY), black), 0.05f);
}

TEST_F (ModulatableSliderRings, RingSpansFromTheKnobToTheModulatedPosition)
{
    knob.setValue (0.0, juce::dontSendNotification); // knob at -135°
    matrix.addRoute (modEnvelope1, cutoff, 0.5f);     // modulated to 0°, straight up
    const auto image = paintKnob();
    const auto black = juce::Colours::black;
    const auto ringColour = ringOver (black, modEnvelope1);

    // 9 o'clock (-90°) lies on the arc, 3 o'clock (+90°) beyond its end.
    EXPECT_LT (distance (image.getPixelAt (centreX - firstRadius - 1, centreY), ringColour), 0.05f);
    EXPECT_LT (distance (image.getPixelAt (centreX + firstRadius, centreY), black), 0.05f);
}

TEST_F (ModulatableSliderRings, RouteClampedAtTheKnobsPositionDrawsNothing)
{
    // Painting at value 0 before any route gives the reference image.
    knob.setValue (0.0, juce::dontSendNotification);
    const auto withoutRoute = paintKnob();
    matrix.addRoute (lfo1, cutoff, -0.5f); // LFO at +1 pulls below the minimum: clamped to 0

    const auto image = paintKnob();
    // ASSERT stops at the first differing pixel and reports its x and y, instead of one failure
    // per pixel.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y), withoutRoute.getPixelAt (x, y)) << x << ", " << y;
}

// An empty routedDestination means no route at all; minimised puts the window in the minimised
// state before the tick.
struct RepaintCase
{
    std::string name;
    std::optional<juce::String> routedDestination;
    bool minimised;
    bool expectRepaint;
};

class ModulatableSliderTimer : public ::testing::TestWithParam<RepaintCase> {};

TEST_P (ModulatableSliderTimer, RepaintsOnlyARoutedKnobOnScreen)
{
    const auto& c = GetParam();
    ModMatrix matrix;
    if (c.routedDestination)
        matrix.addRoute (lfo1, *c.routedDestination, 0.4f);

    ModulatableSlider knob (matrix, cutoff);
    knob.setSize (60, 60);
    HeadlessWindow window (knob);
    window.setMinimisedState (c.minimised);
    window.resetRepaintCount();

    // The timer is ticked once by hand, and only repaints it asks for are counted, since the count
    // was reset just before.
    knob.timerCallback();

    EXPECT_EQ (window.getRepaintCount() > 0, c.expectRepaint);
}

// Only a knob whose own parameter is routed and whose window is not minimised should repaint.
INSTANTIATE_TEST_SUITE_P (
    Cases, ModulatableSliderTimer,
    ::testing::Values (RepaintCase { "Routed", juce::String ("F1_CUTOFF"), false, true },
                       RepaintCase { "NoRoute", std::nullopt, false, false },
                       RepaintCase { "OnlyAnotherKnobRouted", juce::String ("F2_CUTOFF"), false, false },
                       RepaintCase { "RoutedButNotShowing", juce::String ("F1_CUTOFF"), true, false }),
    CaseName());

namespace
{
    struct RemovalCase
    {
        std::string name;
        // A captureless lambda converts to this function pointer, one for each way of removing the
        // routes.
        void (*removeLast) (ModMatrix&);
    };
}

class ModulatableSliderLastRouteGone : public ModulatableSliderRings,
                                       public ::testing::WithParamInterface<RemovalCase>
{
};

// However the last route goes (from the route strip, a preset, a restored state), the knob's
// timer repaints it once, and that paint shows the bare knob.
TEST_P (ModulatableSliderLastRouteGone, RepaintsTheKnobOnceWithoutRings)
{
    // The bare knob is painted before any route exists, as the image the paint after removal must
    // match.
    const auto bare = paintKnob();
    matrix.addRoute (lfo1, cutoff, 0.5f);
    matrix.addRoute (modEnvelope2, cutoff, -0.5f);
    HeadlessWindow window (knob);
    // With both routes in place the 3 o'clock pixel differs from the bare image, proving rings are
    // drawn before they are removed.
    ASSERT_NE (paintKnob().getPixelAt (centreX + firstRadius, centreY), bare.getPixelAt (centreX + firstRadius, centreY));

    GetParam().removeLast (matrix);
    window.resetRepaintCount();
    // One tick after the routes go must ask for a repaint, and that paint must match the bare knob
    // pixel for pixel.
    knob.timerCallback();
    EXPECT_GT (window.getRepaintCount(), 0);

    const auto image = paintKnob();
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y), bare.getPixelAt (x, y)) << x << ", " << y;

    window.resetRepaintCount();
    // Two further ticks without routes must ask for nothing.
    knob.timerCallback();
    knob.timerCallback();
    EXPECT_EQ (window.getRepaintCount(), 0) << "a knob without rings is left alone";
}

// The routes go one by one, all at once for the destination, or by replacing the list with an
// empty routes tree.
INSTANTIATE_TEST_SUITE_P (
    Removals, ModulatableSliderLastRouteGone,
    ::testing::Values (RemovalCase { "OneByOne", [] (ModMatrix& m) { m.removeRoute (lfo1, cutoff); m.removeRoute (modEnvelope2, cutoff); } },
                       RemovalCase { "AllAtOnce", [] (ModMatrix& m) { m.removeRoutesForDestination (cutoff); } },
                       RemovalCase { "ListReplaced", [] (ModMatrix& m) { m.fromValueTree (juce::ValueTree (ModMatrix::routesType)); } }),
    CaseName());
