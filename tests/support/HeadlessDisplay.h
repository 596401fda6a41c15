#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Without an X server JUCE knows no display, and components that centre or size themselves on
// the screen (alert windows, for one) would read a display that is not there. This gives the
// desktop one 1600 x 1000 display when it has none.
inline void ensureHeadlessDisplay()
{
    // The desktop's display list is its own, non-const object; it only hands out a const view.
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    if (! displays.displays.isEmpty())
        return;

    juce::Displays::Display display;
    display.totalArea = display.userArea = { 0, 0, 1600, 1000 };
    display.isMain = true;
    display.scale = 1.0;
    display.dpi = 96.0;
    displays.displays.add (display);
}
