#pragma once

#include "editor/routing/ModRoutingStripComponent.h"
#include "modulation/ModRoute.h"

#include <vector>

class ModMatrix;

// One route of the strip's selected source: a stripe and caption in the source's colour, the
// destination parameter's identifier, a depth slider and a remove button. The depth slider
// edits the route in place; removing the route leaves the pill to the strip's next rebuild.
class ModRoutingStripComponent::RoutePill : public juce::Component
{
public:
    // A cross that brightens under the mouse.
    class XButton : public juce::Button
    {
    public:
        XButton();
        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    };

    RoutePill (ModMatrix& matrix, int source, const juce::String& destination);

    int getSource() const noexcept { return source; }
    const juce::String& getDestination() const noexcept { return destination; }
    const juce::Label& getDestinationLabel() const noexcept { return destinationLabel; }
    juce::Slider& getDepthSlider() noexcept { return depthSlider; }
    juce::Button& getRemoveButton() noexcept { return removeButton; }

    // Moves the depth slider to the depth routes (the source's routes, as the matrix holds
    // them now) give this pill's route, unless the user is dragging it. A route that is gone
    // leaves the slider where it is: the strip's next rebuild removes the pill.
    void showDepthOf (const std::vector<ModRoute>& routes);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;

private:
    static constexpr int headerHeight = 14;
    static constexpr int bubbleTimeoutMs = 2000;

    const ModRoute* findRoute (const std::vector<ModRoute>& routes) const;

    ModMatrix& matrix;
    const int source;
    const juce::String destination;
    juce::Label destinationLabel;
    juce::Slider depthSlider;
    XButton removeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutePill)
};
