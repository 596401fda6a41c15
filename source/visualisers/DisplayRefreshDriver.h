#pragma once

#include "visualisers/SharedTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// While the watched component is in a window on the desktop, the refreshes of that window's
// display drive the shared timers (SharedTimer::Driver). The framework already wakes the message
// thread at every refresh to paint what was asked for; the timers then ride on those wake-ups
// instead of adding wake-ups of their own. The window is looked for every half second (that
// also notices a window that went away without a word); until one is found, and after it has
// gone, the shared timers run on their own.
class DisplayRefreshDriver : private juce::Timer,
                             private juce::ComponentPeer::VBlankListener
{
public:
    explicit DisplayRefreshDriver (juce::Component& watched);
    ~DisplayRefreshDriver() override;

private:
    void timerCallback() override;
    void onVBlank() override;

    void attachTo (juce::ComponentPeer* peer);
    bool isAttachedPeerAlive() const;

    juce::Component& watched;
    juce::ComponentPeer* attachedPeer = nullptr;
    juce::uint32 attachedPeerId = 0;
    std::optional<SharedTimer::Driver> driver;

    JUCE_DECLARE_NON_COPYABLE (DisplayRefreshDriver)
};
