#pragma once

#include "editor/FilterResponseCurve.h"
#include "editor/LabelledKnob.h"
#include "visualisers/SharedTimer.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ModMatrix;

// One voice filter's panel: power switch, type box, cutoff, resonance, volume and pan knobs and
// a graph of the filter's magnitude response as currently set. A switched-off filter greys its
// controls and draws the neutral curve.
class FilterComponent : public juce::Component,
                        public SharedTimer
{
public:
    // prefix is the filter's parameter prefix (ParameterIds::filter); title is drawn top left.
    FilterComponent (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix,
                     const juce::String& title, ModMatrix& matrix);
    ~FilterComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Captions of the filter column's knobs share this font.
    static juce::Font captionFont() { return juce::Font (12.0f, juce::Font::plain); }

    juce::Rectangle<float> getGraphArea() const noexcept { return graphArea; }
    // Every pixel the graph and its frame touch: what a change of the curve repaints.
    juce::Rectangle<int> graphBounds() const;

    juce::ComboBox typeBox;
    LabelledKnob cutoff, resonance, volume, pan;
    juce::ToggleButton powerButton;

private:
    void timerCallback() override;
    void paintCurve (juce::Graphics& g);
    void updateEnablement();
    bool isSwitchedOn() const;
    // The settings the graph shows: the parameters' own values, or neutral when switched off.
    FilterResponseCurve::Settings currentSettings() const;
    float rawValue (const char* suffix, float fallback) const;

    juce::AudioProcessorValueTreeState& tree;
    const juce::String prefix;
    const juce::String title;
    juce::Rectangle<float> graphArea;
    FilterResponseCurve::Settings requestedSettings;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> typeAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterComponent)
};
