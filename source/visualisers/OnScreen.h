#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether a component can be seen: it and all its parents are visible, and its window is on the
// desktop and not minimised. This is the question juce::Component::isShowing() answers, which
// every timer of the window asks before it does any work. On X the framework asks the X server
// whether the window is minimised on every call, a round trip that dozens of timers make
// thousands of times a second; here that answer is kept per window for a fifth of a second, or
// until the window announces that its visibility changed (its peer does when it is minimised or
// restored).
bool isOnScreen (const juce::Component& component);
