#pragma once

#include "visualisers/SharedTimer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

class AudioPluginAudioProcessor;

// An attack-decay-release outline of one envelope with three draggable handles, and a dot that
// follows the sounding note along the outline. Dragging a handle writes the envelope's
// parameters as normalised values; the outline follows at the next tick.
//
// Each segment takes at most a third of the inner width, placed by its parameter's normalised
// position; there is no flat sustain segment, the release starts where the decay ends.
class InteractiveEnvelopeDisplay : public juce::Component,
                                   public SharedTimer
{
public:
    static constexpr int refreshIntervalMs = 33;
    static constexpr float margin = 10.0f;

    enum Handle { none = -1, attackHandle = 0, decayHandle = 1, releaseHandle = 2 };

    // prefix: "ENV" for the amplitude envelope (which also has "ENV_ADR"), or a modulation
    // envelope's prefix.
    InteractiveEnvelopeDisplay (const juce::String& prefix, juce::AudioProcessorValueTreeState& tree);

    // Takes the current parameter values; true when any differs from what is shown.
    bool refresh();

    int getSelectedHandle() const noexcept { return selectedHandle; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    struct Geometry
    {
        float innerWidth, innerHeight;
        juce::Point<float> start, attack, decay, release;
    };

    struct Playhead
    {
        int stage = 0;
        float seconds = 0.0f;
    };

    void timerCallback() override;
    Geometry geometry() const;
    float positionOf (const juce::RangedAudioParameter* parameter, float value) const;
    std::optional<juce::Point<float>> playheadPoint (const Geometry& shape, Playhead playhead) const;
    Playhead readPlayhead() const;
    static void setNormalised (juce::RangedAudioParameter* parameter, float value);

    const juce::String prefix;
    // The processor that publishes the sounding note's position; null when the tree belongs to
    // another processor, and then no dot is drawn.
    const AudioPluginAudioProcessor* const processor;

    juce::RangedAudioParameter* const attackParameter;
    juce::RangedAudioParameter* const decayParameter;
    juce::RangedAudioParameter* const sustainParameter;
    juce::RangedAudioParameter* const releaseParameter;
    const std::atomic<float>* const attackValue;
    const std::atomic<float>* const decayValue;
    const std::atomic<float>* const sustainValue;
    const std::atomic<float>* const releaseValue;
    const std::atomic<float>* const adrValue;

    float shownAttack = 0.1f;
    float shownDecay = 0.1f;
    float shownSustain = 1.0f;
    float shownRelease = 0.1f;
    bool shownAdr = false;
    int selectedHandle = none;
    Playhead shownPlayhead;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractiveEnvelopeDisplay)
};
