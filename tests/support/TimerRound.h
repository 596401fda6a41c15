#pragma once

#include "visualisers/SharedTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Runs, once, the callback of every running timer of a component and its descendants, as the
// message loop would within one period of the slowest of them.
inline void runTimerRound (juce::Component& component)
{
    if (auto* timer = dynamic_cast<SharedTimer*> (&component); timer != nullptr && timer->isTimerRunning())
        timer->timerCallback();

    for (auto* child : component.getChildren())
        runTimerRound (*child);
}
