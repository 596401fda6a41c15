/*
 * Builds the chorus panel for one effect slot: four plain knobs on the slot's rate, depth, delay
 * and feedback parameters, placed in one row after a 10-pixel inset.
 */
#include "editor/ChorusUI.h"

#include "parameters/ParameterIds.h"

namespace
{
    namespace Suffix = ParameterIds::EffectSuffix;

    constexpr int inset = 10;
}

ChorusUI::ChorusUI (juce::AudioProcessorValueTreeState& treeToUse, const juce::String& slotPrefix)
    : FxUIBase (treeToUse, slotPrefix),
      rate (tree, parameterId (Suffix::chorusRate), "Rate"),
      depth (tree, parameterId (Suffix::chorusDepth), "Depth"),
      delay (tree, parameterId (Suffix::chorusDelay), "Delay"),
      feedback (tree, parameterId (Suffix::chorusFeedback), "Feedback")
{
    for (auto* knob : { &rate, &depth, &delay, &feedback })
        addKnob (*knob, *this);
}

void ChorusUI::resized()
{
    // The width is split into quarters by integer division; for example, 302 inner pixels give
    // 75-pixel columns.
    const auto area = getLocalBounds().reduced (inset);
    layoutKnobRow (area, area.getWidth() / 4, { &rate, &depth, &delay, &feedback });
}
