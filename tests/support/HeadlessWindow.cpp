/*
 * Puts a component on the desktop without a native window: createNewPeer gives it a Peer that
 * keeps its bounds in memory, draws nothing, and adds repaints and minimised-state queries to
 * counters on the window. show puts a single content component inside and sizes the window to fit
 * it. click and pressKey pass made-up mouse and key events to the peer, as a native window would.
 */
#include "support/HeadlessWindow.h"

class HeadlessWindow::Peer : public juce::ComponentPeer
{
public:
    Peer (HeadlessWindow& windowToServe, int windowStyleFlags)
        : juce::ComponentPeer (windowToServe, windowStyleFlags), window (windowToServe)
    {
    }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    // Bounds are only stored; getBounds, contains and the coordinate conversions all read them
    // back from here.
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    using juce::ComponentPeer::localToGlobal;
    using juce::ComponentPeer::globalToLocal;
    // Global and local points differ only by the stored position.
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override {}
    bool isMinimised() const override
    {
        // Counted, so a test can see whether and how often the minimised state was read.
        ++window.minimisedQueryCount;
        return window.minimised;
    }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    // The point is taken in local coordinates, so the test uses bounds moved to the origin.
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}
    // Nothing is drawn; the call is counted, so a test can check whether a repaint was asked for.
    void repaint (const juce::Rectangle<int>&) override { ++window.repaintCount; }
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software Renderer" }; }

    // Calls onVBlank on each registered vblank listener, as a display refresh would.
    void refreshDisplay() { vBlankListeners.call ([] (auto& listener) { listener.onVBlank(); }); }

private:
    HeadlessWindow& window;
    juce::Rectangle<int> bounds;
};

HeadlessWindow::HeadlessWindow()
{
    // Kept at least 1 x 1, as show does.
    setSize (1, 1);
    setVisible (true);
    // Adding to the desktop makes the component create its peer through createNewPeer.
    addToDesktop (0);
    // Repaints requested during setup are cleared, so the count starts from zero.
    repaintCount = 0;
}

HeadlessWindow::HeadlessWindow (juce::Component& contentToShow)
    : HeadlessWindow()
{
    show (contentToShow, contentToShow.getWidth(), contentToShow.getHeight());
}

HeadlessWindow::~HeadlessWindow()
{
    // The content is only detached, not deleted, before the peer goes away.
    if (content != nullptr)
        removeChildComponent (content);
    removeFromDesktop();
}

void HeadlessWindow::refreshDisplay()
{
    if (auto* peer = dynamic_cast<Peer*> (getPeer()))
        peer->refreshDisplay();
}

void HeadlessWindow::setMinimisedState (bool shouldBeMinimised)
{
    minimised = shouldBeMinimised;
    // handleMovedOrResized makes the component read the peer's state again, which includes
    // isMinimised and so the new flag.
    if (auto* peer = getPeer())
        peer->handleMovedOrResized();
}

void HeadlessWindow::show (juce::Component& child, int width, int height)
{
    if (content != nullptr)
        removeChildComponent (content);

    content = &child;
    // The window is at least 1 x 1 even when the child is given a zero size.
    setSize (juce::jmax (1, width), juce::jmax (1, height));
    child.setBounds (0, 0, width, height);
    addAndMakeVisible (child);
    // Repaints caused by the swap are dropped, so the count covers only what follows show.
    repaintCount = 0;
}

juce::ComponentPeer* HeadlessWindow::createNewPeer (int windowStyleFlags, void*)
{
    return new Peer (*this, windowStyleFlags);
}

void HeadlessWindow::click (juce::Component& target)
{
    auto* peer = getPeer();
    jassert (peer != nullptr && isParentOf (&target));

    // The centre of the target, turned into the window's coordinates.
    const auto position = getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    // Far enough apart that two clicks in a row are never taken for a double click.
    lastEventTime = juce::jmax (juce::Time::currentTimeMillis(), lastEventTime + 1000);

    using Source = juce::MouseInputSource;
    // A press with the left button down, then a release with no buttons 50 ms later at the same
    // spot.
    peer->handleMouseEvent (Source::InputSourceType::mouse, position, juce::ModifierKeys::leftButtonModifier,
                            Source::defaultPressure, Source::defaultOrientation, lastEventTime);
    peer->handleMouseEvent (Source::InputSourceType::mouse, position, juce::ModifierKeys(),
                            Source::defaultPressure, Source::defaultOrientation, lastEventTime + 50);
}

bool HeadlessWindow::pressKey (const juce::KeyPress& key)
{
    auto* peer = getPeer();
    // False when there is no peer or when no component took the key.
    return peer != nullptr && peer->handleKeyPress (key);
}
