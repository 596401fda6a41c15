#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class ModMatrix;

// The whole sound (every parameter value plus the modulation routes) as the one document that
// both the plug-in state and the preset files hold: the parameter tree's state with the
// "ModRoutes" tree appended as its last child.
class SoundState
{
public:
    SoundState (juce::AudioProcessorValueTreeState& parameterTree, ModMatrix& matrix);

    // Null only if the tree cannot be turned into XML.
    std::unique_ptr<juce::XmlElement> createDocument();

    // Replaces the routes (when the document has a "ModRoutes" child), then the parameter values.
    // A document that is not a sound of this synthesiser changes nothing and returns false.
    bool restore (const juce::XmlElement& document);

private:
    void settleOnRestoredValues();

    juce::AudioProcessorValueTreeState& parameters;
    ModMatrix& modMatrix;
};
