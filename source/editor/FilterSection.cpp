/*
 * Lays out the filter column with the panels of filters 0 and 1 stacked in equal halves, above a
 * 40 px row holding the routing and aux-send knobs side by side. paint adds the two end labels of
 * the routing knob along the bottom of the left half, under that knob.
 */
#include "editor/FilterSection.h"

#include "parameters/ParameterIds.h"

namespace
{
    constexpr int controlRowHeight = 40;
    constexpr int captionHeight = 18;
    constexpr int knobSize = 40;
    constexpr int filterInset = 2;
    // The end labels use a 9 pt font drawn in a 12 px strip at the very bottom.
    constexpr int endCaptionHeight = 12;

    const juce::Colour endCaptionColour { 0x80ffffff };
}

FilterSection::FilterSection (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix)
    : filter1 (tree, ParameterIds::filter (0), "FILTER 1", matrix),
      filter2 (tree, ParameterIds::filter (1), "FILTER 2", matrix),
      routing (tree, matrix, ParameterIds::filterRouting, "Routing"),
      auxSend (tree, matrix, ParameterIds::auxSend, "Aux Send")
{
    addAndMakeVisible (filter1);
    addAndMakeVisible (filter2);

    for (auto* knob : { &routing, &auxSend })
    {
        knob->caption.setFont (FilterComponent::captionFont());
        knob->addTo (*this);
    }
}

void FilterSection::paint (juce::Graphics& g)
{
    // The two ends of the routing knob.
    const juce::Rectangle<int> endCaptions (0, getHeight() - endCaptionHeight, getWidth() / 2, endCaptionHeight);
    g.setColour (endCaptionColour);
    g.setFont (juce::Font (9.0f, juce::Font::plain));
    // Both labels share the left half, where the routing knob sits: one is set against its left
    // edge, the other against its right.
    g.drawText ("Par", endCaptions, juce::Justification::bottomLeft, true);
    g.drawText ("Ser", endCaptions, juce::Justification::bottomRight, true);
}

void FilterSection::resized()
{
    auto area = getLocalBounds();
    // The 18 px caption leaves a 22 px cell for a 40 px knob. Centred, the knob reaches 9 px above
    // that cell and 9 px below the section's bottom.
    auto controlRow = area.removeFromBottom (controlRowHeight);

    // The knobs keep their full size and reach past the bottom edge, where they are clipped.
    auto placeControl = [] (LabelledKnob& knob, juce::Rectangle<int> cell)
    {
        knob.caption.setBounds (cell.removeFromTop (captionHeight));
        knob.knob.setBounds (cell.withSizeKeepingCentre (knobSize, knobSize));
    };
    // Routing takes the left half, which is the half the end labels are drawn under.
    placeControl (routing, controlRow.removeFromLeft (controlRow.getWidth() / 2));
    placeControl (auxSend, controlRow);

    // The filters split the height above the control row equally, each inset 2 px on every side.
    filter1.setBounds (area.removeFromTop (area.getHeight() / 2).reduced (filterInset));
    filter2.setBounds (area.reduced (filterInset));
}
