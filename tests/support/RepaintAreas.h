#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Collects the areas a component asks to repaint: installed as the component's cached image,
// it is told of every repaint() while the component's own visible flag is set. The component
// owns it; the areas live with the test. While it is installed the component paints nothing
// through paintEntireComponent(): paint it by calling its paint() directly.
class RepaintAreas : public juce::CachedComponentImage
{
public:
    static void attach (juce::Component& component, juce::RectangleList<int>& areas)
    {
        component.setCachedComponentImage (new RepaintAreas (component, areas));
        areas.clear();
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { areas.add (owner.getLocalBounds()); return true; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return true; }
    void releaseResources() override {}

private:
    RepaintAreas (juce::Component& component, juce::RectangleList<int>& collected)
        : owner (component), areas (collected) {}

    juce::Component& owner;
    juce::RectangleList<int>& areas;
};
