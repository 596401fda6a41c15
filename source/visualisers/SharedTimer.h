#pragma once

#include <juce_events/juce_events.h>

#include <memory>

// A periodic message-thread callback with juce::Timer's interface, for the many panels, knobs
// and displays of the window that refresh at the same few intervals. All shared timers of one
// interval are driven together: by a single framework timer, or, while a window shows, by the
// refresh of its display (see DisplayRefreshDriver). Either way the framework's timer thread and
// the message thread wake once per period for all of them instead of once for each, which on a
// window with a hundred knobs is most of what an idle window costs.
class SharedTimer
{
public:
    SharedTimer();
    virtual ~SharedTimer();

    virtual void timerCallback() = 0;

    void startTimer (int intervalMs);
    void stopTimer() noexcept;
    bool isTimerRunning() const noexcept { return intervalMs > 0; }
    int getTimerInterval() const noexcept { return intervalMs; }

    class Clocks;

    // While at least one Driver exists, the shared timers run from its displayRefreshed() calls
    // instead of framework timers: each interval's timers are called at the refresh nearest to
    // when they are due, so on average as often as their interval asks (at most once a refresh).
    class Driver
    {
    public:
        Driver();
        ~Driver();

        void displayRefreshed();

    private:
        std::shared_ptr<Clocks> clocks;

        JUCE_DECLARE_NON_COPYABLE (Driver)
    };

private:
    std::shared_ptr<Clocks> clocks;
    int intervalMs = 0;

    JUCE_DECLARE_NON_COPYABLE (SharedTimer)
};
