#pragma once

#include "editor/KnobWithCaption.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

// Base of the effect panels: the parameter tree and the prefix of the slot a panel belongs to,
// and the knob set-up and cell layout that every effect panel shares.
class FxUIBase : public juce::Component
{
public:
    static constexpr int captionHeight = 20;

    // slotPrefix is the slot's parameter prefix (ParameterIds::effectSlot).
    FxUIBase (juce::AudioProcessorValueTreeState& tree, const juce::String& slotPrefix);

    const juce::String& getPrefix() const noexcept { return prefix; }

    // Captions of the effect section's knobs and selectors share this font.
    static juce::Font captionFont() { return juce::Font (12.0f, juce::Font::plain); }

    // Gives a knob the effect section's caption look and adds it, shown, to parent, which also
    // hosts its value bubble.
    template <typename Knob>
    static void addKnob (KnobWithCaption<Knob>& knob, juce::Component& parent)
    {
        knob.caption.setFont (captionFont());
        knob.addTo (parent);
    }

    // A knob cell: the caption along its bottom 20 px (less in a lower cell), the knob above.
    template <typename Knob>
    static void layoutKnob (KnobWithCaption<Knob>& knob, juce::Rectangle<int> cell)
    {
        knob.placeCaptionBelow (cell, captionHeight);
    }

protected:
    // The full identifier of this slot's parameter with the given suffix.
    juce::String parameterId (const char* suffix) const { return prefix + suffix; }

    // Lays knobs out left to right in cells of cellWidth taken from the left of area.
    template <typename LabelledKnobType>
    static void layoutKnobsInCells (juce::Rectangle<int>& area, int cellWidth,
                                    std::initializer_list<LabelledKnobType*> knobs)
    {
        for (auto* knob : knobs)
            layoutKnob (*knob, area.removeFromLeft (cellWidth));
    }

    // The same, but the last knob takes all that is left of area.
    template <typename LabelledKnobType>
    static void layoutKnobRow (juce::Rectangle<int> area, int cellWidth,
                               std::initializer_list<LabelledKnobType*> knobs)
    {
        jassert (knobs.size() > 0);
        const auto* last = knobs.end() - 1;
        for (auto* knob = knobs.begin(); knob != last; ++knob)
            layoutKnob (**knob, area.removeFromLeft (cellWidth));
        layoutKnob (**last, area);
    }

    juce::AudioProcessorValueTreeState& tree;

private:
    const juce::String prefix;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxUIBase)
};
