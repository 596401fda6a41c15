/*
 * Checks SharedTimer, through which timers of one interval share a clock. LoggingTimer appends its
 * name to a shared log and may then run an action, and runMessagesUntil pumps the message loop
 * until the log is long enough. The tests cover several cases: timers of one interval tick
 * together, stopped and unstarted timers stay silent, and restarting a timer moves it to its new
 * interval's clock. Callbacks may stop, start or delete timers of their own tick, and the last
 * timer may delete itself, after which a new timer starts a new clock.
 */
#include "visualisers/SharedTimer.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
    // Two different intervals, so two separate clocks run at once.
    constexpr int fastMs = 1;
    constexpr int otherMs = 2;

    // A shared timer that logs its name on every callback and then runs an optional action.
    struct LoggingTimer : SharedTimer
    {
        // The log is held by reference; each test declares its log before its timers, so the log
        // outlives them.
        LoggingTimer (std::vector<int>& logTo, int nameToLog) : log (logTo), name (nameToLog) {}

        void timerCallback() override
        {
            // The name is logged before the action runs, so anything the action appends, such as
            // the 0 marker, comes after it.
            log.push_back (name);
            if (action)
                action();
        }

        std::vector<int>& log;
        const int name;
        std::function<void()> action;
    };

    // The wait's result is discarded here, so the checks that follow show any shortfall.
    void runTimersUntil (const std::vector<int>& log, size_t entries)
    {
        runMessagesUntil ([&] { return log.size() >= entries; });
    }

    int countOf (const std::vector<int>& log, int name)
    {
        return (int) std::count (log.begin(), log.end(), name);
    }
}

TEST (SharedTimer, RunsEveryStartedTimerOfEachIntervalAndNoStoppedOne)
{
    std::vector<int> log;
    LoggingTimer first (log, 1), second (log, 2), slower (log, 3), neverStarted (log, 4);

    first.startTimer (fastMs);
    second.startTimer (fastMs);
    slower.startTimer (otherMs);
    EXPECT_TRUE (first.isTimerRunning());
    EXPECT_EQ (otherMs, slower.getTimerInterval());
    EXPECT_FALSE (neverStarted.isTimerRunning());

    runTimersUntil (log, 30);
    EXPECT_GT (countOf (log, 1), 0);
    EXPECT_GT (countOf (log, 3), 0);
    // Equal counts mean both 1 ms timers were called on the same ticks.
    EXPECT_EQ (countOf (log, 1), countOf (log, 2)) << "timers of one interval tick together";
    EXPECT_EQ (0, countOf (log, 4));

    second.stopTimer();
    EXPECT_FALSE (second.isTimerRunning());
    // A stopped timer reports an interval of 0.
    EXPECT_EQ (0, second.getTimerInterval());
    const auto secondCalls = countOf (log, 2);
    // The target is log.size() + 30, worked out before waiting, so 30 further entries are awaited.
    runTimersUntil (log, log.size() + 30);
    EXPECT_EQ (secondCalls, countOf (log, 2));
    EXPECT_GT (countOf (log, 1), secondCalls);
}

TEST (SharedTimer, RestartingAtAnotherIntervalMovesTheTimer)
{
    constexpr int slowMs = 50;
    std::vector<int> log;
    LoggingTimer timer (log, 1), companion (log, 2);
    timer.startTimer (fastMs);
    companion.startTimer (fastMs);
    // Restarting at 50 ms while it is running must take it off the 1 ms clock.
    timer.startTimer (slowMs);
    EXPECT_EQ (slowMs, timer.getTimerInterval());

    // By the timer's second call at 50 ms, the 1 ms companion has had many more ticks than twice
    // that count.
    ASSERT_TRUE (runMessagesUntil ([&] { return countOf (log, 1) >= 2; }));
    EXPECT_GT (countOf (log, 2), 2 * countOf (log, 1)) << "the restarted timer left the faster clock";
}

TEST (SharedTimer, CallbacksMayStopStartAndDeleteTimersOfTheirOwnTick)
{
    std::vector<int> log;
    LoggingTimer calledBefore (log, 5), trigger (log, 1), stoppedByTrigger (log, 2),
                 startedByTrigger (log, 3), calledAfter (log, 6);
    auto deletedByTrigger = std::make_unique<LoggingTimer> (log, 4);

    trigger.action = [&]
    {
        // Only the trigger's first callback changes the other timers; later ones just log 1.
        if (countOf (log, 1) != 1)
            return;
        calledBefore.stopTimer();
        stoppedByTrigger.stopTimer();
        startedByTrigger.startTimer (fastMs);
        deletedByTrigger.reset();
        log.push_back (0);   // marks the end of the trigger's first callback
    };
    // Started in the order 5, 1, 2, 4, 6. On the first tick 5 and 1 run, 1 adds the marker 0, and
    // 2 and 4 are skipped. Then 6 runs, and the next tick begins with 1 because 5 has stopped,
    // which gives 5, 1, 0, 6, 1.
    calledBefore.startTimer (fastMs);
    trigger.startTimer (fastMs);
    stoppedByTrigger.startTimer (fastMs);
    deletedByTrigger->startTimer (fastMs);
    calledAfter.startTimer (fastMs);

    runTimersUntil (log, 12);
    ASSERT_GE (log.size(), 6u);
    EXPECT_EQ ((std::vector<int> { 5, 1, 0, 6, 1 }), std::vector<int> (log.begin(), log.begin() + 5))
        << "the stopped and the deleted timers are not called, the one after them still is, and "
           "the newly started one waits for the next tick";
    // calledBefore ran once, before the trigger stopped it.
    EXPECT_EQ (1, countOf (log, 5));
    EXPECT_EQ (0, countOf (log, 2));
    EXPECT_EQ (0, countOf (log, 4));
    // The timer started during the tick runs on later ticks.
    EXPECT_GT (countOf (log, 3), 0);
}

TEST (SharedTimer, TheLastTimerMayDeleteItselfInItsCallback)
{
    std::vector<int> log;
    auto timer = std::make_unique<LoggingTimer> (log, 1);
    // The timer destroys itself from inside its own callback while it is the only running timer.
    timer->action = [&] { timer.reset(); };
    timer->startTimer (fastMs);

    runTimersUntil (log, 1);
    EXPECT_EQ (nullptr, timer);

    LoggingTimer next (log, 2);
    next.startTimer (fastMs);
    // Three entries: the old timer's single 1 and at least two calls of the new one.
    runTimersUntil (log, 3);
    EXPECT_EQ (1, countOf (log, 1));
    EXPECT_GE (countOf (log, 2), 2) << "a new timer starts a new clock after the old one went";
}
