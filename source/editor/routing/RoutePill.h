#pragma once

#include "editor/routing/ModRoutingStripComponent.h"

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

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    static constexpr int headerHeight = 14;

    float currentDepth() const;

    ModMatrix& matrix;
    const int source;
    const juce::String destination;
    juce::Label destinationLabel;
    juce::Slider depthSlider;
    XButton removeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutePill)
};
