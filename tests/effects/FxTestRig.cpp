#include "FxTestRig.h"

#include "modulation/ModSource.h"
#include "parameters/ParameterLayout.h"

// The parameter tree needs an owning processor; this one makes no sound.
class FxTestRig::HostProcessor : public juce::AudioProcessor
{
public:
    const juce::String getName() const override { return "FxTestRig"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

FxTestRig::FxTestRig()
    : host (std::make_unique<HostProcessor>()),
      parameters (std::make_unique<juce::AudioProcessorValueTreeState> (*host, nullptr, "parameters",
                                                                        createParameterLayout()))
{
}

FxTestRig::~FxTestRig()
{
    parameters.reset();
}

void FxTestRig::set (const juce::String& id, float plainValue)
{
    auto* parameter = parameters->getParameter (id);
    jassert (parameter != nullptr);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void FxTestRig::storeRaw (const juce::String& id, float rawValue)
{
    parameters->getRawParameterValue (id)->store (rawValue);
}

float FxTestRig::raw (const juce::String& id) const
{
    return parameters->getRawParameterValue (id)->load();
}

void FxTestRig::routeLfo1 (const juce::String& dest, float depth, float lfoValue)
{
    matrix.addRoute (lfo1, dest, depth);
    matrix.setSourceValue (lfo1, lfoValue);
}
