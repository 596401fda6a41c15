#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Counts the repaint requests a component makes: installed as the component's cached image, it
// is told of every repaint() while the component's own visible flag is set, whether or not the
// component is on screen. The component owns it; the count lives with the test.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    static void attach (juce::Component& component, int& count)
    {
        component.setCachedComponentImage (new RepaintCounter (count));
        count = 0;
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
    void releaseResources() override {}

private:
    explicit RepaintCounter (int& counter) : count (counter) {}

    int& count;
};
