#pragma once

#include "editor/LabelledKnob.h"
#include "editor/OscillatorComponent.h"
#include "parameters/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ModMatrix;

// One engine's tab: engine tuning on the left, the three oscillator rows in the middle, and on
// the right the FM source blends, the noise source and the engine's volume and filter mix.
class EngineComponent : public juce::Component
{
public:
    // prefix is the engine's parameter prefix (ParameterIds::engine).
    EngineComponent (juce::AudioProcessorValueTreeState& tree, const juce::String& prefix, ModMatrix& matrix);

    void resized() override;

    juce::GroupComponent fmGroup;
    LabelledKnob coarse, fine, volume, filterMix, fmSourceMix, fmEngineMix, noiseColour, noiseVolume;
    // The two ends of each FM blend knob.
    juce::Label fmSourceLeft, fmSourceRight, fmEngineLeft, fmEngineRight;
    std::array<std::unique_ptr<OscillatorComponent>, ParameterIds::numOscillatorsPerEngine> oscillators;

private:
    void placeBlendCell (juce::Rectangle<int> cell, LabelledKnob& knob, juce::Label& leftEnd, juce::Label& rightEnd);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EngineComponent)
};
