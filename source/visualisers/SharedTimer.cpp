#include "visualisers/SharedTimer.h"

#include <algorithm>
#include <map>
#include <vector>

namespace
{
    // How early a driven clock may tick: a refresh this close before the due time serves it,
    // rather than the next one, a whole refresh late.
    constexpr int driveSlackMs = 4;

    // Calls every shared timer of one interval, in the order they started, from its own framework
    // timer or, while driven, from the display's refreshes. Timers may start and stop others, or
    // themselves, from within a callback.
    class Clock : private juce::Timer
    {
    public:
        Clock (int intervalMs, bool isDriven) : periodMs (intervalMs), driven (isDriven) {}
        ~Clock() override { stopTimer(); }

        void add (SharedTimer& member)
        {
            if (members.empty())
                nextDueMs = juce::Time::getMillisecondCounter() + (juce::uint32) periodMs;
            members.push_back (&member);
            updateOwnTimer();
        }

        void remove (SharedTimer& member) noexcept
        {
            const auto found = std::find (members.begin(), members.end(), &member);
            if (found == members.end())
                return;

            const auto position = found - members.begin();
            if (position < nextToCall)
                --nextToCall;
            if (position < endOfTick)
                --endOfTick;
            members.erase (found);
            updateOwnTimer();
        }

        void setDriven (bool isDriven)
        {
            driven = isDriven;
            nextDueMs = juce::Time::getMillisecondCounter() + (juce::uint32) periodMs;
            updateOwnTimer();
        }

        // Ticks when the refresh at nowMs is the one nearest to the due time; keeps the due times
        // on the interval's grid so the average rate stays the interval's, unless far behind.
        void tickIfDue (juce::uint32 nowMs)
        {
            const auto late = (int) (nowMs - nextDueMs);
            if (members.empty() || late < -driveSlackMs)
                return;

            nextDueMs = late > periodMs ? nowMs + (juce::uint32) periodMs : nextDueMs + (juce::uint32) periodMs;
            tick();
        }

    private:
        void timerCallback() override;

        void updateOwnTimer()
        {
            if (members.empty() || driven)
                stopTimer();
            else if (! isTimerRunning())
                startTimer (periodMs);
        }

        // Calls the members that were running when the tick began; one started meanwhile waits
        // for the next tick, as it would with a timer of its own.
        void tick()
        {
            endOfTick = (std::ptrdiff_t) members.size();
            for (nextToCall = 0; nextToCall < endOfTick;)
                members[(size_t) nextToCall++]->timerCallback();
        }

        const int periodMs;
        bool driven;
        juce::uint32 nextDueMs = 0;
        std::vector<SharedTimer*> members;
        std::ptrdiff_t nextToCall = 0, endOfTick = 0;
    };
}

class SharedTimer::Clocks
{
public:
    // Every SharedTimer and Driver holds the set, so it lives as long as one of them does.
    static std::shared_ptr<Clocks> acquire()
    {
        static std::weak_ptr<Clocks> current;
        auto clocks = current.lock();
        if (clocks == nullptr)
        {
            clocks = std::make_shared<Clocks>();
            current = clocks;
        }
        return clocks;
    }

    Clock& forInterval (int intervalMs)
    {
        auto& clock = byInterval[intervalMs];
        if (clock == nullptr)
            clock = std::make_unique<Clock> (intervalMs, drivers > 0);
        return *clock;
    }

    void addDriver()
    {
        if (drivers++ == 0)
            setDriven (true);
    }

    void removeDriver()
    {
        if (--drivers == 0)
            setDriven (false);
    }

    void tickDue()
    {
        const auto now = juce::Time::getMillisecondCounter();
        for (auto& [interval, clock] : byInterval)
            clock->tickIfDue (now);
    }

private:
    void setDriven (bool driven)
    {
        for (auto& [interval, clock] : byInterval)
            clock->setDriven (driven);
    }

    std::map<int, std::unique_ptr<Clock>> byInterval;
    int drivers = 0;
};

void Clock::timerCallback()
{
    // A callback may delete the last shared timer, and with it this clock: keep the clocks
    // alive until the tick is over.
    const auto keepAlive = SharedTimer::Clocks::acquire();
    tick();
}

SharedTimer::SharedTimer() : clocks (Clocks::acquire()) {}

SharedTimer::~SharedTimer()
{
    stopTimer();
}

void SharedTimer::startTimer (int newIntervalMs)
{
    stopTimer();
    if (newIntervalMs <= 0)
        return;

    intervalMs = newIntervalMs;
    clocks->forInterval (intervalMs).add (*this);
}

void SharedTimer::stopTimer() noexcept
{
    if (intervalMs <= 0)
        return;

    clocks->forInterval (intervalMs).remove (*this);
    intervalMs = 0;
}

SharedTimer::Driver::Driver() : clocks (Clocks::acquire())
{
    clocks->addDriver();
}

SharedTimer::Driver::~Driver()
{
    clocks->removeDriver();
}

void SharedTimer::Driver::displayRefreshed()
{
    // A callback may delete this driver: keep the clocks alive until the ticks are over.
    const auto keepAlive = clocks;
    keepAlive->tickDue();
}
