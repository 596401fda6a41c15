/*
 * Builds the bit-crusher's panel for one effect slot: three plain knobs on the slot's bit-depth,
 * downsampling and output parameters, laid out in a single row of equal columns.
 */
#include "editor/BitcrusherUI.h"

#include "parameters/ParameterIds.h"

namespace
{
    namespace Suffix = ParameterIds::EffectSuffix;

    constexpr int inset = 10;
}

BitcrusherUI::BitcrusherUI (juce::AudioProcessorValueTreeState& treeToUse, const juce::String& slotPrefix)
    : FxUIBase (treeToUse, slotPrefix),
      bits (tree, parameterId (Suffix::bitDepth), "Bits"),
      crush (tree, parameterId (Suffix::bitDownsample), "Crush"),
      output (tree, parameterId (Suffix::bitOutput), "Output")
{
    for (auto* knob : { &bits, &crush, &output })
        addKnob (*knob, *this);
}

void BitcrusherUI::resized()
{
    // Each knob's column is a third of the inset width; for example, a 320-pixel panel leaves 300
    // pixels, so each column is 100 wide.
    const auto area = getLocalBounds().reduced (inset);
    layoutKnobRow (area, area.getWidth() / 3, { &bits, &crush, &output });
}
