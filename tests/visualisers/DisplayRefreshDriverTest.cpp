/*
 * Checks that a DisplayRefreshDriver on a component in a window takes over the shared timers.
 * While the driver lives, their callbacks come from the window's display refreshes, each only once
 * its interval has passed. When the driver goes or its window disappears, the timers run from the
 * message loop again. A component outside any window leaves them on the message loop throughout.
 */
#include "visualisers/DisplayRefreshDriver.h"

#include "support/HeadlessWindow.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // Long enough that a refresh right after another one is never taken as due, even when the
    // machine stalls the test between the two.
    constexpr int intervalMs = 100;

    // Counts its callbacks, so a test can tell whether a refresh or the message loop called it,
    // and how often.
    struct CountingTimer : SharedTimer
    {
        void timerCallback() override { ++calls; }
        int calls = 0;
    };

    struct ContentInWindow
    {
        ContentInWindow() { content.setSize (100, 100); }

        juce::Component content;
        // Declared after content, so the window is built around content already sized 100 x 100.
        // Held by pointer, so a test can destroy the window while the content stays.
        std::unique_ptr<HeadlessWindow> window = std::make_unique<HeadlessWindow> (content);
    };
}

TEST (DisplayRefreshDriver, TheDisplaysRefreshesDriveTheSharedTimersWhileTheDriverLives)
{
    ContentInWindow shown;
    CountingTimer timer;
    timer.startTimer (intervalMs);

    {
        DisplayRefreshDriver driver (shown.content);
        // One and a half intervals pass, so a free-running timer would have fired once by now.
        runMessagesFor (intervalMs + intervalMs / 2);
        EXPECT_EQ (0, timer.calls) << "no framework timer of their own runs while the display drives them";

        shown.window->refreshDisplay();
        EXPECT_EQ (1, timer.calls) << "a refresh after the due time calls the timer";
        shown.window->refreshDisplay();
        EXPECT_EQ (1, timer.calls) << "a refresh well before the next due time does not";

        // Two more intervals pass, so the next refresh finds the timer due again.
        runMessagesFor (2 * intervalMs);
        shown.window->refreshDisplay();
        EXPECT_EQ (2, timer.calls);
    }

    EXPECT_TRUE (runMessagesUntil ([&] { return timer.calls >= 5; }))
        << "without a driver the shared timers run on their own again";
}

TEST (DisplayRefreshDriver, AWindowThatGoesAwayHandsTheTimersBack)
{
    ContentInWindow shown;
    DisplayRefreshDriver driver (shown.content);
    CountingTimer timer;
    timer.startTimer (intervalMs);
    runMessagesFor (intervalMs + intervalMs / 2);
    ASSERT_EQ (0, timer.calls);

    // With the driver still alive, only its own look for the window can hand the timers back.
    shown.window.reset();   // the window and its peer go without telling the driver

    EXPECT_TRUE (runMessagesUntil ([&] { return timer.calls >= 3; }))
        << "the driver notices at its next look for the window";
}

TEST (DisplayRefreshDriver, ADriverOfAComponentOutsideAnyWindowLeavesTheTimersAlone)
{
    juce::Component loose;
    DisplayRefreshDriver driver (loose);
    CountingTimer timer;
    timer.startTimer (intervalMs);

    EXPECT_TRUE (runMessagesUntil ([&] { return timer.calls >= 3; }));
}
