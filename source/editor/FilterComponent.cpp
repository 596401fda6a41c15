/*
 * Builds one voice filter's panel: the power switch and type box are bound to the filter's
 * parameters through attachments, four captioned knobs fill a 2×2 grid on the right, and a
 * magnitude-response graph fills the left column below the type box. A timer polls the parameters
 * about 30 times a second. It greys or enables the controls from the power parameter and, while
 * the panel is on screen, repaints only the graph's bounds when the settings it would draw differ
 * from the last ones it asked for. paint recomputes the curve from the live parameter values, and
 * graphArea is only set by resized, so nothing sensible is drawn before the first layout.
 */
#include "editor/FilterComponent.h"

#include "parameters/ParameterIds.h"
#include "visualisers/DisplayColours.h"
#include "visualisers/OnScreen.h"

namespace
{
    namespace Suffix = ParameterIds::FilterSuffix;

    // 33 ms gives roughly 30 polls a second.
    constexpr int timerIntervalMs = 33;
    constexpr int powerButtonSize = 22;
    constexpr int margin = 8;
    constexpr int titleRowHeight = 22;
    constexpr int typeBoxHeight = 24;
    constexpr int typeBoxGap = 6;
    constexpr int knobCellInset = 4;
    constexpr int knobCaptionHeight = 9;
    constexpr float graphCorner = 4.0f;

    const juce::Colour panelColour { 0x0dffffff };
    const juce::Colour graphBackground { 0x4c000000 };
    const juce::Colour graphOutline { 0x33ffffff };
}

FilterComponent::FilterComponent (juce::AudioProcessorValueTreeState& treeToUse, const juce::String& filterPrefix,
                                  const juce::String& filterTitle, ModMatrix& matrix)
    : cutoff (treeToUse, matrix, filterPrefix + Suffix::cutoff, "Cutoff"),
      resonance (treeToUse, matrix, filterPrefix + Suffix::resonance, "Res"),
      volume (treeToUse, matrix, filterPrefix + Suffix::volume, "Vol"),
      pan (treeToUse, matrix, filterPrefix + Suffix::pan, "Pan"),
      tree (treeToUse),
      prefix (filterPrefix),
      title (filterTitle)
{
    addAndMakeVisible (powerButton);
    // The attachment keeps the switch and the parameter in step in both directions, for as long as
    // the unique_ptr holding it lives.
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        tree, prefix + Suffix::on, powerButton);

    // Item IDs start at 1. The attachment pairs items with the type parameter's choices by
    // position, so this order must match the order of those choices.
    typeBox.addItemList ({ "Lowpass", "Highpass", "Bandpass" }, 1);
    addAndMakeVisible (typeBox);
    typeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        tree, prefix + Suffix::type, typeBox);

    cutoff.knob.setTextValueSuffix (" Hz");

    for (auto* knob : { &cutoff, &resonance, &volume, &pan })
    {
        knob->caption.setFont (captionFont());
        knob->addTo (*this);
    }

    // Sets the enabled state once from the current parameter value, so the controls are right
    // before the first timer tick arrives.
    updateEnablement();
    startTimer (timerIntervalMs);
}

FilterComponent::~FilterComponent()
{
    stopTimer();
}

float FilterComponent::rawValue (const char* suffix, float fallback) const
{
    // getRawParameterValue gives null for an ID the tree does not hold, and then the fallback is
    // returned. The value is an atomic the audio side may write, so it is read with load.
    if (auto* value = tree.getRawParameterValue (prefix + suffix))
        return value->load();
    return fallback;
}

bool FilterComponent::isSwitchedOn() const
{
    // A missing parameter reads as 0 and so counts as off.
    return rawValue (Suffix::on, 0.0f) > 0.5f;
}

FilterResponseCurve::Settings FilterComponent::currentSettings() const
{
    if (! isSwitchedOn())
        return FilterResponseCurve::neutral();

    const auto neutral = FilterResponseCurve::neutral();
    // Each missing parameter falls back to its neutral field. The type's raw value is a choice
    // index stored as a float and truncated, so 2.0 becomes 2.
    return { rawValue (Suffix::cutoff, neutral.cutoffHz),
             rawValue (Suffix::resonance, neutral.q),
             (int) rawValue (Suffix::type, (float) neutral.type) };
}

void FilterComponent::updateEnablement()
{
    const auto on = isSwitchedOn();
    typeBox.setEnabled (on);

    // The captions stay readable: only the controls grey out.
    for (auto* knob : { &cutoff, &resonance, &volume, &pan })
        knob->knob.setEnabled (on);
}

void FilterComponent::timerCallback()
{
    // Runs even while hidden, so the controls already have the right state when the panel shows
    // again.
    updateEnablement();

    // A hidden panel repaints in full when it shows again, so it needs no repaint now.
    if (! isOnScreen (*this))
        return;

    const auto settings = currentSettings();
    // Settings are compared with exact float equality. Unchanged values repaint nothing, so an
    // idle panel costs no drawing.
    if (settings != requestedSettings)
    {
        requestedSettings = settings;
        repaint (graphBounds());
    }
}

void FilterComponent::paint (juce::Graphics& g)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);

    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    // The title box starts at x = 35, just right of the power button, which ends at margin +
    // powerButtonSize = 30.
    g.drawText (title, 35, 5, 80, 20, juce::Justification::centredLeft, true);

    // A knob's ring, redrawn 30 times a second while the knob is modulated, repaints the panel
    // below it too: the response curve is only worked out when the graph is to be drawn.
    if (! g.clipRegionIntersects (graphBounds()))
        return;

    g.setColour (graphBackground);
    g.fillRoundedRectangle (graphArea, graphCorner);
    paintCurve (g);
    // The frame goes on last, so a curve along the graph's edge runs inside it, not over it.
    g.setColour (graphOutline);
    g.drawRoundedRectangle (graphArea, graphCorner, 1.0f);
}

void FilterComponent::paintCurve (juce::Graphics& g)
{
    // Reads the parameters afresh rather than using requestedSettings, so a repaint caused by
    // anything else still shows the current values.
    const auto curve = FilterResponseCurve::createCurve (currentSettings(), graphArea);
    if (curve.isEmpty())
        return;

    // Below the floor the curve runs along the graph's bottom edge: half its stroke would
    // fall outside the graph.
    const juce::Graphics::ScopedSaveState unclipped (g);
    juce::Path graphShape;
    graphShape.addRoundedRectangle (graphArea, graphCorner);
    g.reduceClipRegion (graphShape);

    const auto& curveColour = DisplayColours::curve;
    // The fill fades from alpha 0x66 at the graph's top to fully transparent at its bottom.
    g.setGradientFill (juce::ColourGradient (curveColour.withAlpha ((juce::uint8) 0x66), graphArea.getX(), graphArea.getY(),
                                             curveColour.withAlpha ((juce::uint8) 0), graphArea.getX(), graphArea.getBottom(),
                                             false));
    g.fillPath (FilterResponseCurve::createFill (curve, graphArea));

    g.setColour (curveColour);
    // Butt caps keep the stroke from reaching past the curve's first and last points at the
    // graph's sides.
    g.strokePath (curve, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
}

juce::Rectangle<int> FilterComponent::graphBounds() const
{
    // The frame's stroke is centred on graphArea's edge and reaches half a pixel past it.
    return graphArea.getSmallestIntegerContainer().expanded (1);
}

void FilterComponent::resized()
{
    // The power button sits in the title row, outside the margin-reduced area the rest is laid out
    // in.
    powerButton.setBounds (margin, 4, powerButtonSize, powerButtonSize);

    auto inner = getLocalBounds().reduced (margin);
    // The left half holds the title row, the type box and the graph, and the right half, after a
    // gap, holds the knobs. For example, a width of 300 gives inner 284, a left column of 142, an
    // 8 px gap and 134 px for the knobs.
    auto leftColumn = inner.removeFromLeft (inner.getWidth() / 2);
    inner.removeFromLeft (margin);
    auto knobArea = inner;

    leftColumn.removeFromTop (titleRowHeight);
    typeBox.setBounds (leftColumn.removeFromTop (typeBoxHeight));
    leftColumn.removeFromTop (typeBoxGap);
    // The graph gets whatever height is left after the title row (22), the type box (24) and the
    // gap (6): 52 px less than the inner height.
    graphArea = leftColumn.toFloat();

    // Two rows of two cells; each knob is inset 4 px in its cell, with a 9 px caption below it.
    auto topRow = knobArea.removeFromTop (knobArea.getHeight() / 2);
    auto bottomRow = knobArea;
    cutoff.placeCaptionBelow (topRow.removeFromLeft (topRow.getWidth() / 2).reduced (knobCellInset), knobCaptionHeight);
    resonance.placeCaptionBelow (topRow.reduced (knobCellInset), knobCaptionHeight);
    volume.placeCaptionBelow (bottomRow.removeFromLeft (bottomRow.getWidth() / 2).reduced (knobCellInset), knobCaptionHeight);
    pan.placeCaptionBelow (bottomRow.reduced (knobCellInset), knobCaptionHeight);
}
