/*
 * Builds one LFO's panel: a title, sync, wave and retrigger selectors, a unipolar switch and five
 * knobs, each bound to a parameter under the LFO's prefix, above a graph of its recent output. A
 * timer polls the processor's LFO output into a ring buffer of historySize samples. It repaints
 * the graph only when the trace would look different and the panel is on screen. The sync selector
 * greys out whichever of the rate and division knobs does not apply. paint draws the history from
 * oldest to newest, scaled by the unipolar setting.
 */
#include "editor/LfoComponent.h"

#include "core/AudioPluginAudioProcessor.h"
#include "parameters/ParameterChoices.h"
#include "parameters/ParameterIds.h"
#include "parameters/ParameterLayout.h"
#include "visualisers/OnScreen.h"

#include <cmath>

namespace
{
    namespace Suffix = ParameterIds::LfoSuffix;

    constexpr float captionFontHeight = 10.0f;
    constexpr int captionHeight = 16;
    constexpr float titleFontHeight = 14.0f;

    const juce::Colour panelColour = juce::Colours::white.withAlpha ((juce::uint8) 0x0d);
    const juce::Colour graphColour = juce::Colours::black.withAlpha ((juce::uint8) 0x66);
    const juce::Colour graphOutlineColour = juce::Colours::white.withAlpha ((juce::uint8) 0x33);
    const juce::Colour zeroLineColour = juce::Colours::white.withAlpha ((juce::uint8) 0x26);
    const juce::Colour traceColour { 0xff00ffff };

    // Level 0 of the trace sits this fraction of the graph height above its bottom, level 1 as
    // far below its top.
    constexpr float traceMargin = 0.075f;
    // With margins of 0.075 the trace spans 0.85 of the graph height; in a 55 px graph, level 0
    // sits about 4.1 px above the bottom and level 1 about 4.1 px below the top.
    constexpr float traceSpan = 1.0f - 2.0f * traceMargin;
}

// unipolarValue is the unipolar parameter's raw atomic, null when the tree lacks it, in which case
// isUnipolar reports bipolar.
LfoComponent::LfoComponent (juce::AudioProcessorValueTreeState& tree, AudioPluginAudioProcessor& owner, ModMatrix& matrix,
                            const juce::String& lfoPrefix, const juce::String& title, int index)
    : processor (owner),
      parameters (tree),
      prefix (lfoPrefix),
      lfoIndex (index),
      rate (tree, matrix, lfoPrefix + Suffix::rateHz, "Rate Hz"),
      symmetry (tree, matrix, lfoPrefix + Suffix::symmetry, "Symmetry"),
      smooth (tree, matrix, lfoPrefix + Suffix::smooth, "Smooth"),
      phase (tree, matrix, lfoPrefix + Suffix::phase, "Phase"),
      division (tree, lfoPrefix + Suffix::division, "Division"),
      unipolarValue (tree.getRawParameterValue (lfoPrefix + Suffix::unipolar))
{
    titleLabel.setComponentID ("titleLabel");
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setFont (juce::Font (titleFontHeight, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    syncAttachment = addBox (syncBox, "syncBox", ParameterCatalogue::lfoSyncChoices, Suffix::sync);
    syncBox.onChange = [this] { updateRateOrDivision(); };
    waveAttachment = addBox (waveBox, "waveBox", ParameterCatalogue::lfoWaveChoices, Suffix::wave);
    retriggerAttachment = addBox (retriggerBox, "retriggerBox", ParameterCatalogue::lfoRetriggerChoices, Suffix::retrigger);

    unipolarSwitch.setComponentID ("unipolarSwitch");
    addAndMakeVisible (unipolarSwitch);
    unipolarAttachment = std::make_unique<ButtonAttachment> (parameters, prefix + Suffix::unipolar, unipolarSwitch);

    addKnob (rate, "rate");
    addKnob (division, "division");
    addKnob (symmetry, "symmetry");
    addKnob (smooth, "smooth");
    addKnob (phase, "phase");
    // Set after the binding, which installs the parameter's own text.
    division.knob.textFromValueFunction = [] (double value) { return divisionName (value); };

    // The sync attachment picked its initial item before onChange was set, so the enabled states
    // are set once here.
    updateRateOrDivision();
    // Records the polarity the first paint uses, so the first tick does not count it as a change.
    shownUnipolar = isUnipolar();
    startTimer (refreshIntervalMs);
}

LfoComponent::~LfoComponent()
{
    // Stops the polling before members such as the history and graph area are destroyed.
    stopTimer();
}

std::unique_ptr<LfoComponent::ComboBoxAttachment> LfoComponent::addBox (juce::ComboBox& box, const juce::String& componentId,
                                                                        const juce::StringArray& items, const char* suffix)
{
    box.setComponentID (componentId);
    box.addItemList (items, 1);
    addAndMakeVisible (box);
    return std::make_unique<ComboBoxAttachment> (parameters, prefix + suffix, box);
}

template <typename Knob>
void LfoComponent::addKnob (KnobWithCaption<Knob>& knob, const juce::String& name)
{
    knob.knob.setComponentID (name + "Knob");
    knob.caption.setComponentID (name + "Caption");
    knob.caption.setFont (juce::Font (captionFontHeight, juce::Font::plain));
    knob.addTo (*this);
}

juce::String LfoComponent::divisionName (double knobValue)
{
    const auto& names = ParameterCatalogue::lfoDivisionChoices;
    const auto lastIndex = (double) (names.size() - 1);
    // Clamped before rounding, so that huge values cannot overflow; NaN shows the first name.
    const auto clamped = std::isnan (knobValue) ? 0.0 : juce::jlimit (0.0, lastIndex, knobValue);
    // A value of 2.4 rounds to index 2; -3 clamps to index 0, and 1e30 clamps to the last index.
    return names[(int) std::lround (clamped)];
}

void LfoComponent::updateRateOrDivision()
{
    const auto synced = syncBox.getSelectedItemIndex() == ParameterChoices::indexOf (ParameterChoices::LfoSync::synced);
    rate.setEnabled (! synced);
    division.setEnabled (synced);
}

bool LfoComponent::isUnipolar() const
{
    // Loads the atomic raw value; anything above 0.5 counts as on, and a missing parameter counts
    // as off.
    return unipolarValue != nullptr && unipolarValue->load() > 0.5f;
}

void LfoComponent::timerCallback()
{
    const auto value = processor.getLfo (lfoIndex).getOutput();
    // The slot just before historyPos holds the newest sample; adding historySize first keeps the
    // index non-negative when historyPos is 0.
    const auto newest = history[(size_t) ((historyPos + historySize - 1) % historySize)];
    // equalRun counts how many of the newest samples in a row are equal; once it reaches
    // historySize, the whole buffer holds one value and the trace is flat.
    const auto wasFlat = equalRun >= historySize;

    // The cap at historySize stops the count from growing without bound while the output stays
    // flat.
    equalRun = value == newest ? juce::jmin (equalRun + 1, historySize) : 1;
    history[(size_t) historyPos] = value;
    historyPos = (historyPos + 1) % historySize;

    // A flat trace that gets one more of the same value looks exactly as before.
    auto changed = ! (wasFlat && value == newest);

    // A polarity switch rescales the whole trace, so it forces a repaint even when the samples are
    // flat.
    if (const auto unipolar = isUnipolar(); unipolar != shownUnipolar)
    {
        shownUnipolar = unipolar;
        changed = true;
    }

    // A hidden panel keeps recording but draws nothing.
    if (changed && isOnScreen (*this))
        repaint (graphArea.toNearestInt());
}

void LfoComponent::resized()
{
    auto area = getLocalBounds().reduced (8);
    const auto innerWidth = area.getWidth();

    titleLabel.setBounds (area.removeFromTop (18));
    area.removeFromTop (3);
    graphArea = area.removeFromTop (55).toFloat();
    area.removeFromTop (4);

    auto boxRow = area.removeFromTop (22);
    syncBox.setBounds (boxRow.removeFromLeft (innerWidth / 2).reduced (2));
    waveBox.setBounds (boxRow.reduced (2));
    area.removeFromTop (4);

    auto knobRow = area.removeFromTop (58);
    const auto columnWidth = innerWidth / 5;
    rate.placeCaptionBelow (knobRow.removeFromLeft (columnWidth), captionHeight);
    division.placeCaptionBelow (knobRow.removeFromLeft (columnWidth), captionHeight);
    symmetry.placeCaptionBelow (knobRow.removeFromLeft (columnWidth), captionHeight);
    smooth.placeCaptionBelow (knobRow.removeFromLeft (columnWidth), captionHeight);
    phase.placeCaptionBelow (knobRow, captionHeight);

    area.removeFromTop (4);
    // The last row is taken from the bottom, so any spare height falls between the knobs and this
    // row.
    auto lastRow = area.removeFromBottom (22);
    retriggerBox.setBounds (lastRow.removeFromLeft (innerWidth / 2).reduced (2));
    unipolarSwitch.setBounds (lastRow.reduced (2));
}

void LfoComponent::paint (juce::Graphics& g)
{
    g.setColour (panelColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);

    // Two layers of the graph background: darker than one.
    paintGraphBackground (g);
    paintGraphBackground (g);

    const auto unipolar = isUnipolar();
    const auto levelZeroY = graphArea.getBottom() - traceMargin * graphArea.getHeight();
    // A bipolar output of 0 maps to level 0.5, which lies at the graph's centre because the two
    // margins are equal.
    const auto zeroLineY = unipolar ? levelZeroY : graphArea.getCentreY();
    if (graphArea.getWidth() > 0.0f)
    {
        g.setColour (zeroLineColour);
        // The y is truncated to a whole pixel so the 1 px line stays crisp.
        g.fillRect (graphArea.getX(), (float) (int) zeroLineY, graphArea.getWidth(), 1.0f);
    }

    paintTrace (g, unipolar);
}

void LfoComponent::paintGraphBackground (juce::Graphics& g) const
{
    g.setColour (graphColour);
    g.fillRoundedRectangle (graphArea, 4.0f);
    g.setColour (graphOutlineColour);
    g.drawRoundedRectangle (graphArea, 4.0f, 1.0f);
}

void LfoComponent::paintTrace (juce::Graphics& g, bool unipolar) const
{
    const auto levelZeroY = graphArea.getBottom() - traceMargin * graphArea.getHeight();
    const auto levelSpan = traceSpan * graphArea.getHeight();

    juce::Path trace;
    trace.preallocateSpace (3 * historySize);
    for (int i = 0; i < historySize; ++i)
    {
        // Starting at historyPos walks the ring from the oldest sample to the newest.
        const auto sample = history[(size_t) ((i + historyPos) % historySize)];
        // Bipolar samples in -1..1 become levels 0..1; for example, -0.5 gives 0.25.
        const auto level = unipolar ? sample : (sample + 1.0f) * 0.5f;
        // Dividing i by historySize - 1 puts the oldest sample on the left edge and the newest on
        // the right edge.
        const juce::Point<float> point (graphArea.getX() + (float) i / (float) (historySize - 1) * graphArea.getWidth(),
                                        levelZeroY - levelSpan * level);
        if (i == 0)
            trace.startNewSubPath (point);
        else
            trace.lineTo (point);
    }

    // Values recorded before the unipolar switch changed can lie outside the graph's range.
    const juce::Graphics::ScopedSaveState unclipped (g);
    juce::Path graphShape;
    graphShape.addRoundedRectangle (graphArea, 4.0f);
    // Clipping to the rounded graph keeps such points off the rest of the panel; the saved state
    // restores the clip afterwards.
    g.reduceClipRegion (graphShape);

    g.setColour (traceColour);
    g.strokePath (trace, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
