/*
 * Builds the phaser's four plain knobs, each bound to its effect-slot parameter, and lays them out
 * as one row inside a 10-pixel inset.
 */
#include "editor/PhaserUI.h"

#include "parameters/ParameterIds.h"

namespace
{
    namespace Suffix = ParameterIds::EffectSuffix;

    constexpr int inset = 10;
}

PhaserUI::PhaserUI (juce::AudioProcessorValueTreeState& treeToUse, const juce::String& slotPrefix)
    : FxUIBase (treeToUse, slotPrefix),
      rate (tree, parameterId (Suffix::phaserRate), "Rate"),
      depth (tree, parameterId (Suffix::phaserDepth), "Depth"),
      frequency (tree, parameterId (Suffix::phaserFrequency), "Freq"),
      feedback (tree, parameterId (Suffix::phaserFeedback), "Feedback")
{
    for (auto* knob : { &rate, &depth, &frequency, &feedback })
        addKnob (*knob, *this);
}

void PhaserUI::resized()
{
    const auto area = getLocalBounds().reduced (inset);
    // Each knob gets a quarter of the inset width: 400 pixels become 380 inside, so 95 per knob.
    layoutKnobRow (area, area.getWidth() / 4, { &rate, &depth, &frequency, &feedback });
}
