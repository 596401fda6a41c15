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
    settleOnRestoredValues();
    return true;
}

void SoundState::settleOnRestoredValues()
{
    // replaceState writes a parameter only when its plain value differs from the stored one. A
    // host may have left a toggle between its steps (0.52 reads as "on"), where it would stay
    // after restoring a sound that says "on"; every parameter is put exactly on its value here.
    // Each one is announced to the host, changed or not: a host that shows only the values the
    // plug-in reports (the LV2 wrapper reports changes) then shows the whole restored sound.
    for (auto* parameter : parameters.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto* plain = ranged != nullptr ? parameters.getRawParameterValue (ranged->getParameterID()) : nullptr;
        if (plain != nullptr)
            ranged->setValueNotifyingHost (ranged->convertTo0to1 (plain->load()));
    }
}
