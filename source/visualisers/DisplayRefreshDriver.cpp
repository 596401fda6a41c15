/*
 * Attaches a vblank listener to the watched component's window peer, rechecking every 500 ms. A
 * SharedTimer::Driver exists only while a peer is attached, and each vblank ticks it.
 */
#include "visualisers/DisplayRefreshDriver.h"

namespace
{
    constexpr int windowCheckIntervalMs = 500;
}

DisplayRefreshDriver::DisplayRefreshDriver (juce::Component& watchedComponent)
    : watched (watchedComponent)
{
    attachTo (watched.getPeer());
    startTimer (windowCheckIntervalMs);
}

DisplayRefreshDriver::~DisplayRefreshDriver()
{
    stopTimer();
    attachTo (nullptr);
}

void DisplayRefreshDriver::timerCallback()
{
    attachTo (watched.getPeer());
}

void DisplayRefreshDriver::onVBlank()
{
    if (driver.has_value())
        driver->displayRefreshed();
}

bool DisplayRefreshDriver::isAttachedPeerAlive() const
{
    return juce::ComponentPeer::isValidPeer (attachedPeer) && attachedPeer->getUniqueID() == attachedPeerId;
}

void DisplayRefreshDriver::attachTo (juce::ComponentPeer* peer)
{
    // A peer freed and replaced at the same address fails the unique ID check, so it is reattached
    // instead of skipped.
    if (peer == attachedPeer && (peer == nullptr || isAttachedPeerAlive()))
        return;

    // A destroyed peer is never touched; only a live one has the listener removed.
    if (attachedPeer != nullptr && isAttachedPeerAlive())
        attachedPeer->removeVBlankListener (this);

    attachedPeer = peer;
    attachedPeerId = peer != nullptr ? peer->getUniqueID() : 0;

    if (peer != nullptr)
    {
        peer->addVBlankListener (this);
        if (! driver.has_value())
            driver.emplace();
    }
    else
    {
        driver.reset();
    }
}
