/*
 * Keeps the tree and the slot prefix that panels build parameter ids from.
 */
#include "editor/FxUIBase.h"

FxUIBase::FxUIBase (juce::AudioProcessorValueTreeState& treeToUse, const juce::String& slotPrefix)
    : tree (treeToUse),
      prefix (slotPrefix)
{
}
