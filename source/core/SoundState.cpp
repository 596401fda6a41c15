#include "core/SoundState.h"

#include "core/StateSanitiser.h"
#include "modulation/ModMatrix.h"

SoundState::SoundState (juce::AudioProcessorValueTreeState& parameterTree, ModMatrix& matrix)
    : parameters (parameterTree), modMatrix (matrix)
{
}

std::unique_ptr<juce::XmlElement> SoundState::createDocument()
{
    auto state = parameters.copyState();
    state.appendChild (modMatrix.toValueTree(), nullptr);
    return state.createXml();
}

bool SoundState::restore (const juce::XmlElement& document)
{
    const auto clean = StateSanitiser (parameters).sanitise (juce::ValueTree::fromXml (document));
    if (! clean)
        return false;

    // Routes first: for at most one block the new routes may act on the old values.
    if (clean->routes.isValid())
        modMatrix.fromValueTree (clean->routes);

    parameters.replaceState (clean->parameters);
    return true;
}
