#pragma once

#include "visualisers/SharedTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

// One modulation source in the route strip: its name in its colour over a scrolling trace of
// the source's live output (about the last two seconds). Hovering reveals an "Assign" button
// that asks the strip to list the source's routes. While the strip lists routes the tile is a
// name-only button, highlighted when its source is the one listed.
class ModulatorTile : public juce::Component,
                      public SharedTimer
{
public:
    static constexpr int historySize = 60;
    static constexpr int timerIntervalMs = 33;

    ModulatorTile (int sourceIndex, const juce::String& name, juce::Colour colour,
                   std::function<float()> valueProvider);
    ~ModulatorTile() override;

    std::function<void (int)> onAssignClicked;
    std::function<void (int)> onTileClicked;
    std::function<void (int)> onTileClickedInAssignMode;

    int getSourceIndex() const noexcept { return sourceIndex; }
    juce::Colour getColour() const noexcept { return colour; }

    // Assign mode hides the Assign button and lets clicks on its place reach the tile.
    void setAssignMode (bool shouldBeInAssignMode);
    bool isInAssignMode() const noexcept { return assignMode; }
    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept { return selected; }

    juce::Button& getAssignButton() noexcept { return assignButton; }

    // Appends a value to the trace; true when the drawn trace changed (false only once the whole
    // trace already shows this same value).
    bool recordValue (float value);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void timerCallback() override;

private:
    void setHovered (bool isHovered);
    void paintAssignMode (juce::Graphics& g, juce::Rectangle<float> bounds, float heightBelowBar);
    void paintNormalMode (juce::Graphics& g, juce::Rectangle<float> bounds, float heightBelowBar);

    const int sourceIndex;
    const juce::Colour colour;
    const std::function<float()> valueProvider;
    std::array<float, historySize> history {};
    int historyPos = 0;          // next write index, which is also the oldest sample
    int trailingEqualValues = historySize; // how many of the newest samples equal the newest one
    juce::TextButton assignButton;
    bool assignMode = false;
    bool selected = false;
    bool hovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatorTile)
};
