#pragma once

#include "editor/LabelledKnob.h"
#include "visualisers/SharedTimer.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class AudioPluginAudioProcessor;

// One LFO's panel: its settings, and a trace of what the LFO actually put out over the last
// historySize timer ticks, the oldest at the left. Free-running LFOs are set by the rate knob,
// synced ones by the division knob; only the knob that counts is enabled.
class LfoComponent : public juce::Component,
                     public SharedTimer
{
public:
    static constexpr int historySize = 200;
    static constexpr int refreshIntervalMs = 33;

    LfoComponent (juce::AudioProcessorValueTreeState& tree, AudioPluginAudioProcessor& processor, ModMatrix& matrix,
                  const juce::String& prefix, const juce::String& title, int lfoIndex);
    ~LfoComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    // The tempo division a division-knob value shows: the value rounded (halves away from zero)
    // and kept within the division list.
    static juce::String divisionName (double knobValue);

    juce::Rectangle<float> getGraphArea() const noexcept { return graphArea; }

private:
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    // Adds and shows the box and returns its binding to prefix + suffix.
    std::unique_ptr<ComboBoxAttachment> addBox (juce::ComboBox& box, const juce::String& componentId,
                                                const juce::StringArray& items, const char* suffix);
    template <typename Knob>
    void addKnob (KnobWithCaption<Knob>& knob, const juce::String& name);
    void updateRateOrDivision();
    bool isUnipolar() const;
    void paintGraphBackground (juce::Graphics& g) const;
    void paintTrace (juce::Graphics& g, bool unipolar) const;

    AudioPluginAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    const juce::String prefix;
    const int lfoIndex;

    juce::Label titleLabel;
    juce::ComboBox syncBox, waveBox, retriggerBox;
    juce::ToggleButton unipolarSwitch { "Unipolar" };
    LabelledKnob rate, symmetry, smooth, phase;
    PlainLabelledKnob division;

    std::unique_ptr<ComboBoxAttachment> syncAttachment, waveAttachment, retriggerAttachment;
    std::unique_ptr<ButtonAttachment> unipolarAttachment;

    const std::atomic<float>* const unipolarValue;

    juce::Rectangle<float> graphArea;
    std::array<float, historySize> history {};
    int historyPos = 0;
    // How many of the newest entries hold the same value: once the whole history does, the
    // trace is a flat line that another equal value leaves unchanged.
    int equalRun = historySize;
    bool shownUnipolar = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoComponent)
};
