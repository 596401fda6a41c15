/*
 * Builds the delay panel for one effect slot: seven knobs that take the mod matrix as well as the
 * tree, plus ping-pong and link switches bound to the slot's parameters. resized splits the inset
 * area in two. The top half holds the time knobs, and the bottom half is shared by the level knobs
 * and the two switches.
 */
#include "editor/DelayUI.h"

#include "parameters/ParameterIds.h"

namespace
{
    namespace Suffix = ParameterIds::EffectSuffix;

    constexpr int inset = 5;
    constexpr int switchInset = 5;
}

DelayUI::DelayUI (juce::AudioProcessorValueTreeState& treeToUse, const juce::String& slotPrefix, ModMatrix& matrix)
    : FxUIBase (treeToUse, slotPrefix),
      timeLeft (tree, matrix, parameterId (Suffix::delayTimeLeft), "Time L"),
      timeRight (tree, matrix, parameterId (Suffix::delayTimeRight), "Time R"),
      offset (tree, matrix, parameterId (Suffix::delayOffset), "Offset"),
      feedback (tree, matrix, parameterId (Suffix::delayFeedback), "Feedback"),
      volume (tree, matrix, parameterId (Suffix::delayVolume), "Volume"),
      highPass (tree, matrix, parameterId (Suffix::delayHighPass), "HP"),
      lowPass (tree, matrix, parameterId (Suffix::delayLowPass), "LP")
{
    for (auto* knob : { &timeLeft, &timeRight, &offset, &feedback, &volume, &highPass, &lowPass })
        addKnob (*knob, *this);

    // Each switch is made visible before its attachment is created. The attachments are declared
    // after the buttons, so they are destroyed first and never outlive the buttons they keep in
    // step.
    addAndMakeVisible (pingPongButton);
    pingPongAttachment = std::make_unique<ButtonAttachment> (tree, parameterId (Suffix::delayPingPong), pingPongButton);
    addAndMakeVisible (linkButton);
    linkAttachment = std::make_unique<ButtonAttachment> (tree, parameterId (Suffix::delayLink), linkButton);
}

void DelayUI::resized()
{
    auto area = getLocalBounds().reduced (inset);

    // The top half holds Time L, Time R, Offset and Feedback in four equal columns.
    const auto timeRow = area.removeFromTop (area.getHeight() / 2);
    layoutKnobRow (timeRow, timeRow.getWidth() / 4, { &timeLeft, &timeRight, &offset, &feedback });

    auto levelRow = area;
    // The lower row uses fifth-width cells for its three knobs. The switches are then placed in
    // levelRow as layoutKnobsInCells leaves it.
    layoutKnobsInCells (levelRow, levelRow.getWidth() / 5, { &volume, &highPass, &lowPass });

    auto switches = levelRow.reduced (switchInset);
    // Ping-pong takes the upper half of the 5-pixel-inset switch area, and link takes the rest.
    pingPongButton.setBounds (switches.removeFromTop (switches.getHeight() / 2));
    linkButton.setBounds (switches);
}
