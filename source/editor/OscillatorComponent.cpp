/*
 * Builds one oscillator's row. Five modulatable knobs are bound to the prefix's parameters,
 * alongside a wave box with its attachment and a preview that reads the wave and width parameters.
 * The FM knob is disabled on the engine's last oscillator. The width knob is enabled only for
 * triangle and square, rechecked whenever the wave box changes. resized places everything left to
 * right: title, tuning knobs, preview, wave box, then the remaining knobs.
 */
#include "editor/OscillatorComponent.h"

#include "parameters/ParameterChoices.h"
#include "parameters/ParameterIds.h"
#include "visualisers/DisplayColours.h"

namespace
{
    namespace Suffix = ParameterIds::OscillatorSuffix;

    constexpr int inset = 4;
    constexpr int titleWidth = 70;
    constexpr int minimumKnobColumnWidth = 48;
    // Equals previewWidth plus waveColumnWidth, 90 + 70.
    constexpr int fixedColumnsWidth = 160;   // the preview and the wave box
    constexpr int numKnobColumns = 5;
    constexpr int previewWidth = 90;
    constexpr int waveColumnWidth = 70;
    constexpr int cellInset = 3;
    constexpr int waveBoxWidth = 64;
    constexpr int waveBoxHeight = 22;
    constexpr int captionHeight = 14;
    constexpr int knobSize = 48;

    // The last oscillator of an engine feeds the other two and has no FM input of its own.
    bool takesNoFm (const juce::String& prefix)
    {
        // Builds the id of the last oscillator index on an empty prefix and matches it against the
        // end of prefix, so the last oscillator of any engine matches.
        return prefix.endsWith (ParameterIds::oscillator (juce::String(), ParameterIds::numOscillatorsPerEngine - 1));
    }
}

OscillatorComponent::OscillatorComponent (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix,
                                          const juce::String& title, ModMatrix& matrix)
    : width (tree, matrix, prefix + Suffix::width, "Width"),
      level (tree, matrix, prefix + Suffix::level, "Level"),
      fmAmount (tree, matrix, prefix + Suffix::fmAmount, "FM"),
      coarse (tree, matrix, prefix + Suffix::coarse, "Coarse"),
      fine (tree, matrix, prefix + Suffix::fine, "Fine")
{
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setFont (juce::Font (16.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, DisplayColours::curve);
    addAndMakeVisible (titleLabel);

    // Item IDs start at 1, because a ComboBox treats ID 0 as no selection.
    waveBox.addItemList ({ "Sine", "Triangle", "Saw", "Inv Saw", "Square" }, 1);
    addAndMakeVisible (waveBox);
    waveAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
        tree, prefix + Suffix::wave, waveBox);

    for (auto* knob : { &width, &level, &fmAmount, &coarse, &fine })
        knob->addTo (*this);

    // The knob stays visible but cannot be turned.
    if (takesNoFm (prefix))
        fmAmount.setEnabled (false);

    preview = std::make_unique<WaveformDisplay> (tree, prefix + Suffix::wave, prefix + Suffix::width);
    addAndMakeVisible (*preview);

    // The attachment selects the wave synchronously on the message thread, so a preset load or
    // automation reaches this handler as well as a click does.
    waveBox.onChange = [this] { enableWidthForWave(); };
    // The attachment has already selected the stored wave before onChange was set, so the initial
    // enabled state is applied here by hand.
    enableWidthForWave();
}

void OscillatorComponent::enableWidthForWave()
{
    using ParameterChoices::OscillatorWave;
    using ParameterChoices::indexOf;
    const auto wave = waveBox.getSelectedItemIndex();
    // With nothing selected the index is -1, which leaves the width knob disabled.
    width.setEnabled (wave == indexOf (OscillatorWave::triangle) || wave == indexOf (OscillatorWave::square));
}

int OscillatorComponent::knobColumnWidth (int rowWidth)
{
    // The space after the insets and title, less the two fixed columns, is shared by the five
    // knobs. A 600-wide row gives 600 - 8 - 70 = 522, then (522 - 160) / 5 = 72, never less than
    // 48.
    const auto remaining = rowWidth - 2 * inset - titleWidth;
    return juce::jmax (minimumKnobColumnWidth, (remaining - fixedColumnsWidth) / numKnobColumns);
}

void OscillatorComponent::resized()
{
    auto area = getLocalBounds().reduced (inset);
    titleLabel.setBounds (area.removeFromLeft (titleWidth));

    // The width is computed from the whole row, so the same formula gives other rows matching
    // columns; at the 48 floor the columns can overrun a narrow row.
    const auto columnWidth = knobColumnWidth (getWidth());
    coarse.placeCaptionAbove (area.removeFromLeft (columnWidth), captionHeight, knobSize);
    fine.placeCaptionAbove (area.removeFromLeft (columnWidth), captionHeight, knobSize);
    preview->setBounds (area.removeFromLeft (previewWidth).reduced (cellInset));
    waveBox.setBounds (area.removeFromLeft (waveColumnWidth).reduced (cellInset)
                           .withSizeKeepingCentre (waveBoxWidth, waveBoxHeight));
    width.placeCaptionAbove (area.removeFromLeft (columnWidth), captionHeight, knobSize);
    level.placeCaptionAbove (area.removeFromLeft (columnWidth), captionHeight, knobSize);
    // The FM knob takes whatever is left at the right end.
    fmAmount.placeCaptionAbove (area, captionHeight, knobSize);
}
