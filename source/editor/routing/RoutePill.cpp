/*
 * Builds one route pill: a caption in the source's colour, the destination label, a depth slider
 * and a remove button. The slider and button write straight into `ModMatrix`, while the strip
 * pushes the matrix's current depths back through `showDepthOf`. `findRoute` looks up this pill's
 * destination in a route list the caller supplies. When the pill lands in a window,
 * `parentHierarchyChanged` moves the slider's value bubble to a larger parent.
 */
#include "editor/routing/RoutePill.h"

#include "editor/ModSourceStyle.h"
#include "modulation/ModMatrix.h"

#include <juce_audio_processors/juce_audio_processors.h>

ModRoutingStripComponent::RoutePill::XButton::XButton()
    : juce::Button ("xbutton")
{
}

void ModRoutingStripComponent::RoutePill::XButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    constexpr float inset = 4.0f;

    // The cross is fully white under the mouse and half transparent otherwise; the pressed state
    // is not drawn differently.
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (shouldDrawButtonAsHighlighted ? 0xff : 0x80)));
    // On the 16×16 button the strokes run from (4, 4) to (12, 12) and from (12, 4) to (4, 12).
    g.drawLine (inset, inset, w - inset, h - inset, 1.5f);
    g.drawLine (w - inset, inset, inset, h - inset, 1.5f);
}

ModRoutingStripComponent::RoutePill::RoutePill (ModMatrix& routeMatrix, int routeSource, const juce::String& routeDestination)
    : matrix (routeMatrix),
      source (routeSource),
      destination (routeDestination)
{
    destinationLabel.setText (destination, juce::dontSendNotification);
    destinationLabel.setFont (juce::Font (11.0f, juce::Font::plain));
    destinationLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (destinationLabel);

    depthSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    depthSlider.setRange (-1.0, 1.0, 0.001);
    depthSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // The pill is only a provisional bubble parent; `parentHierarchyChanged` replaces it once the
    // pill sits in a hierarchy.
    depthSlider.setPopupDisplayEnabled (true, true, this, bubbleTimeoutMs);
    addAndMakeVisible (depthSlider);
    const auto routes = matrix.getRoutesForSource (source);
    const auto* route = findRoute (routes);
    // A destination with no route starts the slider at 0. The initial value is set before
    // `onValueChange` is attached, so it is not written back to the matrix.
    depthSlider.setValue (route != nullptr ? route->depth : 0.0f, juce::dontSendNotification);

    // A depth edit changes the route in place: the route list, and with it the strip's pills,
    // stay as they are while the slider is being dragged.
    depthSlider.onValueChange = [this] { matrix.setDepth (source, destination, (float) depthSlider.getValue()); };

    addAndMakeVisible (removeButton);
    // Removing the route leaves this pill in place until the strip rebuilds its pills.
    removeButton.onClick = [this] { matrix.removeRoute (source, destination); };
}

// Returns the first route whose `dest` matches. The pointer points into the caller's vector, so it
// is only valid while that vector lives.
const ModRoute* ModRoutingStripComponent::RoutePill::findRoute (const std::vector<ModRoute>& routes) const
{
    for (const auto& route : routes)
        if (route.dest == destination)
            return &route;

    return nullptr;
}

void ModRoutingStripComponent::RoutePill::showDepthOf (const std::vector<ModRoute>& routes)
{
    // Skipping while the slider is held stops matrix updates from fighting the user's drag.
    if (depthSlider.isMouseButtonDown())
        return;

    // An unchanged value neither notifies nor repaints.
    if (const auto* route = findRoute (routes))
        depthSlider.setValue (route->depth, juce::dontSendNotification);
}

void ModRoutingStripComponent::RoutePill::resized()
{
    // Layout: an 8 px column for the stripe, a 14 px header for the caption, and a 20 px column on
    // the right holding a centred 16×16 cross. The label takes the top half of the remaining area
    // and the slider the bottom half; a 50 px pill gives 18 px each.
    auto area = getLocalBounds();
    area.removeFromLeft (8);
    area.removeFromTop (headerHeight);

    removeButton.setBounds (area.removeFromRight (20).withSizeKeepingCentre (16, 16));
    destinationLabel.setBounds (area.removeFromTop (area.getHeight() / 2));
    depthSlider.setBounds (area);
}

void ModRoutingStripComponent::RoutePill::paint (juce::Graphics& g)
{
    const float w = (float) getWidth();
    const float h = (float) getHeight();
    const auto sourceColour = ModSourceStyle::colourOf (source);

    g.setColour (sourceColour);
    // The colour stripe is 4 px wide, or the whole width if the pill is narrower.
    g.fillRoundedRectangle (0.0f, 0.0f, juce::jmin (w, 4.0f), h, 1.5f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0a));
    g.fillRoundedRectangle (4.5f, 0.5f, (w - 1.0f) - 4.0f, h - 1.0f, 3.0f);

    g.setColour (sourceColour);
    g.setFont (juce::Font (9.5f));
    // The caption is drawn in the 12 px header row, right of the stripe.
    g.drawText (ModSourceStyle::captionOf (source), juce::Rectangle<float> (10.0f, 2.0f, w - 20.0f, 12.0f),
                juce::Justification::centredLeft, true);
}

void ModRoutingStripComponent::RoutePill::parentHierarchyChanged()
{
    // The pill, and the strip around it, are too low for the bubble that follows the depth
    // slider: it is shown in the whole window, which has room for it above the strip.
    juce::Component* window = findParentComponentOfClass<juce::AudioProcessorEditor>();
    if (window == nullptr)
        window = getTopLevelComponent();
    depthSlider.setPopupDisplayEnabled (true, true, window, bubbleTimeoutMs);
}
