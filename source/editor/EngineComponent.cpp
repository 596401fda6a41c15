/*
 * Builds one engine's tab from its parameter prefix: eight modulatable knobs, an FM group box with
 * end captions beside its two blend knobs, and one OscillatorComponent per oscillator slot.
 * resized cuts fixed-width columns off both sides of the margin-inset area. Tuning goes on the
 * left; FM, noise, and volume with filter mix go on the right. The oscillator rows share the
 * middle equally. The noise and volume columns both split at the same half height, so their knobs
 * line up.
 */
#include "editor/EngineComponent.h"

#include "parameters/ParameterIds.h"

namespace
{
    namespace Suffix = ParameterIds::EngineSuffix;

    constexpr int margin = 8;
    constexpr int leftColumnWidth = 70;
    constexpr int tuningCellHeight = 80;
    constexpr int rightBlockWidth = 180;
    constexpr int fmAreaWidth = 80;
    constexpr int noiseColumnWidth = 50;
    constexpr int groupOutset = 2;
    constexpr int fmInsetX = 2;
    constexpr int fmInsetY = 12;
    constexpr int captionHeight = 14;
    constexpr int endCaptionHeight = 12;
    constexpr int knobSize = 48;
    constexpr int blendKnobSize = 44;
    constexpr int rowInsetY = 3;

    // Mid-grey for the small captions that name each end of a blend knob.
    const juce::Colour endCaptionColour { 0xff808080 };

    void setUpEndCaption (juce::Label& label, const juce::String& text, juce::Justification justification)
    {
        label.setText (text, juce::dontSendNotification);
        label.setFont (juce::Font (10.0f, juce::Font::plain));
        label.setColour (juce::Label::textColourId, endCaptionColour);
        label.setJustificationType (justification);
    }

    // upper takes the top halfHeight of the column and lower takes all that remains. halfHeight
    // comes from the caller, so every column split with it breaks at the same height.
    void placeInHalves (juce::Rectangle<int> column, LabelledKnob& upper, LabelledKnob& lower, int halfHeight)
    {
        upper.placeCaptionAbove (column.removeFromTop (halfHeight), captionHeight, knobSize);
        lower.placeCaptionAbove (column, captionHeight, knobSize);
    }
}

// Every parameter ID is the prefix plus a suffix, so the same class serves either engine.
EngineComponent::EngineComponent (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix, ModMatrix& matrix)
    : coarse (tree, matrix, prefix + Suffix::coarse, "Coarse"),
      fine (tree, matrix, prefix + Suffix::fine, "Fine"),
      volume (tree, matrix, prefix + Suffix::volume, "Volume"),
      filterMix (tree, matrix, prefix + Suffix::filterMix, "Filter Mix"),
      fmSourceMix (tree, matrix, prefix + Suffix::fmSourceMix, "FM Src"),
      fmEngineMix (tree, matrix, prefix + Suffix::fmEngineMix, "FM X-Eng"),
      noiseColour (tree, matrix, prefix + Suffix::noiseColour, "Color"),
      noiseVolume (tree, matrix, prefix + Suffix::noiseVolume, "Noise")
{
    // Added first, so the FM knobs lie above the box.
    fmGroup.setText ("FM");
    fmGroup.setTextLabelPosition (juce::Justification::centredTop);
    addAndMakeVisible (fmGroup);

    for (auto* knob : { &coarse, &fine, &volume, &filterMix, &fmSourceMix, &fmEngineMix, &noiseColour, &noiseVolume })
        knob->addTo (*this);

    // The cross-engine blend's right end is the other engine.
    const auto otherEngine = prefix == ParameterIds::engine (0) ? "Eng 2" : "Eng 1";
    setUpEndCaption (fmSourceLeft, "Noise", juce::Justification::centredLeft);
    setUpEndCaption (fmSourceRight, "Osc 3", juce::Justification::centredRight);
    setUpEndCaption (fmEngineLeft, "Local", juce::Justification::centredLeft);
    setUpEndCaption (fmEngineRight, otherEngine, juce::Justification::centredRight);
    for (auto* label : { &fmSourceLeft, &fmSourceRight, &fmEngineLeft, &fmEngineRight })
        addAndMakeVisible (*label);

    // Oscillator indices start at 0 for the parameter IDs, but the titles count from 1, so index 0
    // becomes "Oscillator 1".
    for (size_t i = 0; i < oscillators.size(); ++i)
    {
        oscillators[i] = std::make_unique<OscillatorComponent> (tree, ParameterIds::oscillator (prefix, (int) i),
                                                                "Oscillator " + juce::String (i + 1), matrix);
        addAndMakeVisible (*oscillators[i]);
    }
}

// Puts the knob's caption in the top 14 pixels and the two end captions in a 12-pixel strip at the
// bottom. The right half of that strip goes to rightEnd and the left half to leftEnd. The knob is
// centred in what is left between them.
void EngineComponent::placeBlendCell (juce::Rectangle<int> cell, LabelledKnob& knob,
                                      juce::Label& leftEnd, juce::Label& rightEnd)
{
    knob.caption.setBounds (cell.removeFromTop (captionHeight));
    auto ends = cell.removeFromBottom (endCaptionHeight);
    rightEnd.setBounds (ends.removeFromRight (ends.getWidth() / 2));
    leftEnd.setBounds (ends);
    // Width and height are each capped at 44 separately, so in a cell 76 wide and 30 high the knob
    // becomes 44 by 30.
    knob.knob.setBounds (cell.withSizeKeepingCentre (juce::jmin (blendKnobSize, cell.getWidth()),
                                                     juce::jmin (blendKnobSize, cell.getHeight())));
}

void EngineComponent::resized()
{
    auto inner = getLocalBounds().reduced (margin);
    // Taken from the full inner height before any column is removed, so both right-hand split
    // columns use it.
    const auto halfHeight = inner.getHeight() / 2;

    // The left column is 70 pixels wide. Coarse and fine each take an 80-pixel cell from its top,
    // and anything below them is unused.
    auto leftColumn = inner.removeFromLeft (leftColumnWidth);
    coarse.placeCaptionAbove (leftColumn.removeFromTop (tuningCellHeight), captionHeight, knobSize);
    fine.placeCaptionAbove (leftColumn.removeFromTop (tuningCellHeight), captionHeight, knobSize);

    // The 180-pixel right block holds the 80-pixel FM area, a 50-pixel noise column, and the
    // volume column, which gets the remaining 50.
    auto rightBlock = inner.removeFromRight (rightBlockWidth);
    auto fmArea = rightBlock.removeFromLeft (fmAreaWidth);
    auto noiseColumn = rightBlock.removeFromLeft (noiseColumnWidth);
    auto volumeColumn = rightBlock;

    // The group frame sits 2 pixels outside the FM area, while the blend cells sit 2 pixels inside
    // it horizontally and 12 pixels vertically, which keeps them clear of the frame and its "FM"
    // title.
    fmGroup.setBounds (fmArea.expanded (groupOutset));
    auto blends = fmArea.reduced (fmInsetX, fmInsetY);
    placeBlendCell (blends.removeFromTop (blends.getHeight() / 2), fmSourceMix, fmSourceLeft, fmSourceRight);
    placeBlendCell (blends, fmEngineMix, fmEngineLeft, fmEngineRight);

    placeInHalves (noiseColumn, noiseColour, noiseVolume, halfHeight);
    placeInHalves (volumeColumn, volume, filterMix, halfHeight);

    // The row height is a third of the middle area after a side margin, and each row is inset 3
    // pixels top and bottom. For example, 600 pixels give 200-pixel rows with oscillators 194
    // pixels high.
    auto rows = inner.reduced (margin, 0);
    const auto rowHeight = rows.getHeight() / 3;
    for (auto& oscillator : oscillators)
        oscillator->setBounds (rows.removeFromTop (rowHeight).reduced (0, rowInsetY));
}
