#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <thread>

namespace juce
{
    // The framework's own dispatcher of pending messages (its plug-in wrappers declare it the
    // same way); the test programs have no message loop of their own.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// Runs the message loop, and with it the framework's timers, until done() holds or the given
// time has passed. Returns whether done() holds.
inline bool runMessagesUntil (const std::function<bool()>& done, int maximumMs = 10000)
{
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds (maximumMs);
    while (! done())
    {
        if (std::chrono::steady_clock::now() > giveUpAt)
            return false;
        while (juce::dispatchNextMessageOnSystemQueue (true)) {}
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

// Runs the message loop for the given time.
inline void runMessagesFor (int milliseconds)
{
    runMessagesUntil ([] { return false; }, milliseconds);
}
