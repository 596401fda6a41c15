/*
 * Builds one envelope's panel: its graph, four plain knobs on the envelope's attack, decay,
 * sustain and release parameters, and the ADR switch, with a component ID on each child. resized
 * gives the graph 45% of the inset height. Below a 15-pixel gap it puts the switch column at the
 * right and splits the rest into four knob columns.
 */
#include "editor/EnvelopeComponent.h"

#include "parameters/ParameterIds.h"

namespace
{
    namespace Suffix = ParameterIds::EnvelopeSuffix;

    constexpr int margin = 10;
    constexpr float graphShare = 0.45f;
    constexpr int graphInset = 5;
    constexpr int gapBelowGraph = 15;
    constexpr int switchWidth = 80;
    constexpr int captionHeight = 20;
}

EnvelopeComponent::EnvelopeComponent (juce::AudioProcessorValueTreeState& tree, const juce::String& envelopePrefix)
    : prefix (envelopePrefix),
      envelopeGraph (envelopePrefix, tree),
      attack (tree, envelopePrefix + Suffix::attack, "Attack"),
      decay (tree, envelopePrefix + Suffix::decay, "Decay"),
      sustain (tree, envelopePrefix + Suffix::sustain, "Sustain"),
      release (tree, envelopePrefix + Suffix::release, "Release")
{
    envelopeGraph.setComponentID ("envelopeGraph");
    addAndMakeVisible (envelopeGraph);

    const std::pair<PlainLabelledKnob*, const char*> knobs[] = {
        { &attack, "attack" }, { &decay, "decay" }, { &sustain, "sustain" }, { &release, "release" }
    };
    for (const auto& [knob, name] : knobs)
    {
        // Each pair yields IDs such as "attackKnob" and "attackCaption".
        knob->knob.setComponentID (name + juce::String ("Knob"));
        knob->caption.setComponentID (name + juce::String ("Caption"));
        knob->addTo (*this);
    }

    adrSwitch.setComponentID ("adrSwitch");
    addAndMakeVisible (adrSwitch);
    // The modulation envelopes have no mode of their own: each panel shows and sets the
    // amplitude envelope's.
    adrAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        tree, ParameterIds::ampEnvelopeAdr, adrSwitch);
}

void EnvelopeComponent::resized()
{
    auto area = getLocalBounds().reduced (margin);

    // The graph height is truncated to whole pixels; for example, an inset height of 280 gives a
    // 126-pixel graph, which is then inset by 5 on every side.
    const auto graphHeight = (int) ((float) area.getHeight() * graphShare);
    envelopeGraph.setBounds (area.removeFromTop (graphHeight).reduced (graphInset));
    area.removeFromTop (gapBelowGraph);

    // For the modulation envelopes this first 80-pixel cut holds the switch. For the amplitude
    // envelope it becomes the empty strip.
    auto switchColumn = area.removeFromRight (switchWidth);
    // The amplitude panel leaves a strip of the switch's width empty at its right end.
    if (prefix == ParameterIds::ampEnvelope)
        switchColumn = area.removeFromRight (switchWidth);
    adrSwitch.setBounds (switchColumn);

    // Attack, decay and sustain each take a quarter of the width, and release takes what remains.
    // For example, 230 pixels give columns of 57, 57, 57 and 59.
    const auto columnWidth = area.getWidth() / 4;
    attack.placeCaptionAbove (area.removeFromLeft (columnWidth), captionHeight);
    decay.placeCaptionAbove (area.removeFromLeft (columnWidth), captionHeight);
    sustain.placeCaptionAbove (area.removeFromLeft (columnWidth), captionHeight);
    release.placeCaptionAbove (area, captionHeight);
}
