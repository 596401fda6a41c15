#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A desktop window for a component, without a display. Its stand-in window peer draws nothing
// and only counts the repaints asked of it, so the content reports isShowing() as in a real
// window and a test can see whether a timer asked for a repaint.
class HeadlessWindow : public juce::Component
{
public:
    // An empty window; show() puts a component in it.
    HeadlessWindow();
    // Shows content (which the caller keeps owning) at its current size.
    explicit HeadlessWindow (juce::Component& content);
    ~HeadlessWindow() override;

    // Shows child (which the caller keeps owning) filling the window at the given size.
    void show (juce::Component& child, int width, int height);

    int getRepaintCount() const noexcept { return repaintCount; }
    void resetRepaintCount() noexcept { repaintCount = 0; }

    // Hides the window the way minimising it does: the content stops showing, and the window
    // tells its listeners, as a window system's peer does.
    void setMinimisedState (bool shouldBeMinimised);

    // Tells the window's refresh listeners that the display has refreshed, as a window
    // system's peer does once per frame.
    void refreshDisplay();

    // Presses and releases the left mouse button over the centre of target, a component in the
    // window, as the window system delivers a click: the window finds the component under the
    // pointer, which moves the keyboard focus as a real click does.
    void click (juce::Component& target);

    // Types a key as the window system delivers it: to the focused component first, then up
    // through its parents until one uses it. Returns whether one did.
    bool pressKey (const juce::KeyPress& key);

    // How often the window has been asked whether it is minimised.
    int getMinimisedQueryCount() const noexcept { return minimisedQueryCount; }

private:
    class Peer;

    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindow) override;

    juce::Component* content = nullptr;
    int repaintCount = 0;
    bool minimised = false;
    int minimisedQueryCount = 0;
    juce::int64 lastEventTime = 0;
};
