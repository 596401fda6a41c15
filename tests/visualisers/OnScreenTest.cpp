/*
 * Checks isOnScreen against the framework's own isShowing and against how often it asks the window
 * whether it is minimised. Each case builds a window that holds a panel, which holds an item, and
 * then hides one link of that chain or swaps in a component with no window. The plain tests check
 * three things: repeated calls while nothing changes ask at most once, minimising and restoring
 * are seen at once, and a fresh window built in the same storage as an old one gets its own
 * answer.
 */
#include "visualisers/OnScreen.h"

#include "support/CaseName.h"
#include "support/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
    // Each value names one way of keeping the item off screen; shown hides nothing.
    enum class Situation { shown, selfHidden, parentHidden, windowMinimised, notInWindow };

    struct OnScreenCase
    {
        const char* name;
        Situation situation;
        bool expected;
    };

    std::ostream& operator<< (std::ostream& os, const OnScreenCase& c) { return os << c.name; }

    // A window holding a panel that holds a knob-sized component.
    struct PanelInWindow
    {
        // The item at (10, 10), 40 by 40, lies wholly inside the 200 by 100 panel, so in the shown
        // case only visibility decides the answer.
        PanelInWindow()
        {
            panel.addAndMakeVisible (item);
            item.setBounds (10, 10, 40, 40);
            window.show (panel, 200, 100);
        }

        HeadlessWindow window;
        juce::Component panel, item;
    };

    class OnScreenAnswers : public ::testing::TestWithParam<OnScreenCase> {};
}

// The second check ties each situation to juce's isShowing, so isOnScreen must agree with the
// framework as well as with the fixed expectation.
TEST_P (OnScreenAnswers, AsTheFrameworkDoes)
{
    const auto& c = GetParam();
    PanelInWindow shown;
    // Visible itself but with no parent or window, so notInWindow tests visibility without any
    // place to be shown.
    juce::Component loose;
    loose.setVisible (true);

    auto* item = &shown.item;
    switch (c.situation)
    {
        case Situation::shown:           break;
        case Situation::selfHidden:      shown.item.setVisible (false); break;
        case Situation::parentHidden:    shown.panel.setVisible (false); break;
        case Situation::windowMinimised: shown.window.setMinimisedState (true); break;
        case Situation::notInWindow:     item = &loose; break;
    }

    EXPECT_EQ (isOnScreen (*item), c.expected);
    EXPECT_EQ (isOnScreen (*item), item->isShowing());
}

INSTANTIATE_TEST_SUITE_P (
    Situations, OnScreenAnswers,
    ::testing::Values (OnScreenCase { "Shown", Situation::shown, true },
                       OnScreenCase { "SelfHidden", Situation::selfHidden, false },
                       OnScreenCase { "ParentHidden", Situation::parentHidden, false },
                       OnScreenCase { "WindowMinimised", Situation::windowMinimised, false },
                       OnScreenCase { "NotInAWindow", Situation::notInWindow, false }),
    CaseName());

TEST (OnScreen, AsksTheWindowSystemOnceWhileTheWindowStaysAsItIs)
{
    PanelInWindow shown;
    // The count is taken after construction, so queries made while the window was being shown are
    // not counted.
    const auto queriesBefore = shown.window.getMinimisedQueryCount();

    for (int tick = 0; tick < 100; ++tick)
        ASSERT_TRUE (isOnScreen (shown.item));

    // One query is allowed for the first call; every later call of the 100 must be answered
    // without asking the window again.
    EXPECT_LE (shown.window.getMinimisedQueryCount() - queriesBefore, 1);
}

TEST (OnScreen, FollowsTheWindowBeingMinimisedAndRestoredAtOnce)
{
    PanelInWindow shown;
    ASSERT_TRUE (isOnScreen (shown.item));

    shown.window.setMinimisedState (true);
    EXPECT_FALSE (isOnScreen (shown.item));

    shown.window.setMinimisedState (false);
    EXPECT_TRUE (isOnScreen (shown.item));
}

TEST (OnScreen, ANewWindowWhereAnOldOneWasIsAskedAfresh)
{
    // The same storage for both, so the new window lies at the old one's address.
    std::optional<PanelInWindow> shown;
    // reset destroys the minimised window and emplace builds the new one in the same storage, so
    // it sits at the same address but is not minimised.
    shown.emplace();
    shown->window.setMinimisedState (true);
    ASSERT_FALSE (isOnScreen (shown->item));

    shown.reset();
    shown.emplace();
    EXPECT_TRUE (isOnScreen (shown->item));
}
