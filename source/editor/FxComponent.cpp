/*
 * Builds the effects panel, where two radio buttons choose between the series rack and the aux
 * rack, and both racks share one area with only one visible at a time. Each rack has a power
 * switch bound to its parameter through an attachment. The aux receive and return knobs sit in a
 * strip above the racks and show only with the aux rack. The constructor ends by showing the
 * series rack, matching the series button it sets down.
 */
#include "editor/FxComponent.h"

#include "editor/FxUIBase.h"
#include "parameters/ParameterIds.h"

namespace
{
    namespace Ids = ParameterIds;

    // Both rack buttons share this group, so clicking one releases the other.
    constexpr int rackButtonGroup = 1;
    constexpr int leftColumnWidth = 100;
    constexpr int buttonRowHeight = 40;
    constexpr int buttonRowInset = 2;
    constexpr int powerButtonWidth = 22;
    constexpr int powerButtonGap = 4;
    constexpr int knobStripHeight = 70;
    constexpr int knobCellWidth = 70;
    constexpr int knobCellInset = 5;
}

FxComponent::FxComponent (juce::AudioProcessorValueTreeState& tree, ModMatrix& matrix)
    : seriesRack (tree, { Ids::seriesSlot (0), Ids::seriesSlot (1), Ids::seriesSlot (2) }, matrix),
      auxRack (tree, { Ids::auxSlot (0), Ids::auxSlot (1), Ids::auxSlot (2) }, matrix),
      auxReceive (tree, Ids::auxReceive, "Receive"),
      auxReturn (tree, Ids::auxReturn, "Return")
{
    addRackButton (seriesButton);
    addRackButton (auxButton);
    // dontSendNotification sets the button down without a click callback; the showSeriesRack call
    // at the end makes the visible rack match.
    seriesButton.setToggleState (true, juce::dontSendNotification);
    seriesButton.onClick = [this] { showSeriesRack(); };
    auxButton.onClick = [this] { showAuxRack(); };

    addAndMakeVisible (seriesPowerButton);
    seriesPowerAttachment = std::make_unique<ButtonAttachment> (tree, Ids::fxSeriesOn, seriesPowerButton);
    addAndMakeVisible (auxPowerButton);
    auxPowerAttachment = std::make_unique<ButtonAttachment> (tree, Ids::fxAuxOn, auxPowerButton);

    for (auto* knob : { &auxReceive, &auxReturn })
        FxUIBase::addKnob (*knob, *this);

    // Added hidden; showRack decides which one shows.
    addChildComponent (seriesRack);
    addChildComponent (auxRack);
    showSeriesRack();
}

void FxComponent::addRackButton (juce::TextButton& button)
{
    button.setRadioGroupId (rackButtonGroup);
    button.setClickingTogglesState (true);
    addAndMakeVisible (button);
}

void FxComponent::showSeriesRack()
{
    showRack (false);
}

void FxComponent::showAuxRack()
{
    showRack (true);
}

void FxComponent::showRack (bool aux)
{
    // Which button is down follows from their radio group; this only swaps what shows.
    seriesRack.setVisible (! aux);
    auxRack.setVisible (aux);

    // On the series page the knob strip stays empty, since both knobs and captions are hidden.
    for (auto* knob : { &auxReceive, &auxReturn })
    {
        knob->knob.setVisible (aux);
        knob->caption.setVisible (aux);
    }
}

void FxComponent::resized()
{
    auto area = getLocalBounds();
    // jmin lets a panel narrower than 100 px give all its width to the button column.
    auto leftColumn = area.removeFromLeft (juce::jmin (area.getWidth(), leftColumnWidth));

    auto placeRow = [&leftColumn] (juce::ToggleButton& power, juce::TextButton& button)
    {
        auto row = leftColumn.removeFromTop (buttonRowHeight).reduced (buttonRowInset);
        power.setBounds (row.removeFromLeft (powerButtonWidth));
        row.removeFromLeft (powerButtonGap);
        button.setBounds (row);
    };
    placeRow (seriesPowerButton, seriesButton);
    placeRow (auxPowerButton, auxButton);

    // The 70 px strip is taken even while the series rack shows, so both racks start below it.
    auto knobStrip = area.removeFromTop (knobStripHeight);
    FxUIBase::layoutKnob (auxReceive, knobStrip.removeFromLeft (knobCellWidth).reduced (knobCellInset));
    FxUIBase::layoutKnob (auxReturn, knobStrip.removeFromLeft (knobCellWidth).reduced (knobCellInset));

    // Both racks get the same bounds; only visibility tells them apart.
    seriesRack.setBounds (area);
    auxRack.setBounds (area);
}
