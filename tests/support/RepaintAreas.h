#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Collects the areas a component asks to repaint, for as long as it lives: it installs itself as
// the component's cached image, which is told of every repaint() while the component's own
// visible flag is set, and takes that image away again when it goes, so that repaints after the
// test (a window closing around the component, say) never reach a list that is gone. While it is
// installed the component paints nothing through paintEntireComponent(): paint it by calling its
// paint() directly.
class RepaintAreas
{
public:
    explicit RepaintAreas (juce::Component& componentToWatch) : component (componentToWatch)
    {
        component.setCachedComponentImage (new Collector (component, areas));
    }

    ~RepaintAreas() { component.setCachedComponentImage (nullptr); }

    void clear() { areas.clear(); }
    bool containsPoint (juce::Point<int> point) const { return areas.containsPoint (point); }

private:
    class Collector : public juce::CachedComponentImage
    {
    public:
        Collector (juce::Component& component, juce::RectangleList<int>& collected)
            : owner (component), areas (collected) {}

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { areas.add (owner.getLocalBounds()); return true; }
        bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return true; }
        void releaseResources() override {}

    private:
        juce::Component& owner;
        juce::RectangleList<int>& areas;
    };

    juce::Component& component;
    juce::RectangleList<int> areas;

    JUCE_DECLARE_NON_COPYABLE (RepaintAreas)
};
