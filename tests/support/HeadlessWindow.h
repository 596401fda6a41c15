#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A top-level component "on screen" without a display server: its window is a stand-in that
// draws nothing and counts the repaints that reach it. Components placed inside it report
// isShowing() like components in a real window, so timer callbacks that skip hidden work and
// repaint only on change can be checked headless.
class HeadlessWindow : public juce::Component
{
public:
    HeadlessWindow();
    ~HeadlessWindow() override;

    // Makes the child visible inside the window, filling it.
    void show (juce::Component& child, int width, int height);

    int getRepaintCount() const noexcept { return repaintCount; }
    void resetRepaintCount() noexcept { repaintCount = 0; }

private:
    class StandInPeer;

    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

    int repaintCount = 0;
};
