/*
 * presetText starts from a fresh processor. It clears the routes, applies the design's settings
 * and routes, shifts the levels, and writes the SoundState document as XML bytes. levelShiftOf
 * reverses the shift for one parameter. It subtracts the design's own setting for engine 0's
 * volume, or 0 if the design sets none, from the value the text holds.
 */
#include "FactorySound.h"

#include "ParameterSettings.h"

#include "core/AudioPluginAudioProcessor.h"
#include "core/SoundState.h"
#include "parameters/ParameterIds.h"
#include "parameters/PlainValue.h"

namespace
{
    juce::StringArray levelledVolumes()
    {
        // Two ids per engine: its volume and its noise volume.
        juce::StringArray ids;
        for (int e = 0; e < ParameterIds::numEngines; ++e)
        {
            ids.add (ParameterIds::engine (e) + ParameterIds::EngineSuffix::volume);
            ids.add (ParameterIds::engine (e) + ParameterIds::EngineSuffix::noiseVolume);
        }
        return ids;
    }

    // Moves every audible level by the same amount, within each parameter's range.
    void shiftLevels (AudioPluginAudioProcessor& processor, float decibels)
    {
        for (const auto& id : levelledVolumes())
        {
            auto& level = *processor.parameters.getParameter (id);
            const float current = level.convertFrom0to1 (level.getValue());
            // A noise volume at or below silentLevel stays where it is, so raising the level
            // cannot make silent noise audible. Engine volumes move however low they are.
            if (current <= FactorySound::silentLevel && id.contains (ParameterIds::EngineSuffix::noiseVolume))
                continue;
            const auto& range = level.getNormalisableRange();
            // The new value is clamped to the parameter's range, so a volume already at the top of
            // its range stays there when shifted up.
            setPlainValue (level, juce::jlimit (range.start, range.end, current + decibels));
        }
    }

    bool applyDesign (AudioPluginAudioProcessor& processor, const FactoryDesign& design, juce::String& error)
    {
        // An empty routes tree makes every design start with no routes.
        processor.modMatrix.fromValueTree (juce::ValueTree (ModMatrix::routesType));
        for (const auto& [id, value] : design.settings)
            if (! ParameterSettings::apply (processor, id, value, error))
                return false;

        for (const auto& route : design.routes)
        {
            // A destination must be a parameter id; one unknown destination fails the whole
            // design.
            if (processor.parameters.getParameter (route.destination) == nullptr)
            {
                error = "unknown route destination " + route.destination;
                return false;
            }
            processor.modMatrix.addRoute (route.source, route.destination, route.depth);
        }
        return true;
    }
}

std::optional<juce::MemoryBlock> FactorySound::presetText (const FactoryDesign& design, float levelShift, juce::String& error)
{
    AudioPluginAudioProcessor processor;
    if (! applyDesign (processor, design, error))
        return std::nullopt;
    shiftLevels (processor, levelShift);

    const auto document = SoundState (processor.parameters, processor.modMatrix).createDocument();
    if (document == nullptr)
    {
        error = "the sound cannot be written as XML";
        return std::nullopt;
    }

    juce::MemoryBlock bytes;
    {
        // Passing false makes the stream write over the block's contents rather than append to
        // them. The scope ends the stream before the bytes are returned.
        juce::MemoryOutputStream out (bytes, false);
        document->writeTo (out, juce::XmlElement::TextFormat());
    }
    return bytes;
}

float FactorySound::levelShiftOf (const FactoryDesign& design, const juce::MemoryBlock& presetText)
{
    // engine (0) is the engine the header calls engine 1.
    const auto volumeId = ParameterIds::engine (0) + ParameterIds::EngineSuffix::volume;
    const auto document = juce::parseXML (presetText.toString());
    if (document == nullptr)
        return 0.0f;

    float designed = 0.0f;
    // The loop keeps the last setting for this id if the design repeats it.
    for (const auto& [id, value] : design.settings)
        if (id == volumeId)
            designed = value;

    // Example: the design sets -6 and the text holds -4.5, so the shift read back is 1.5.
    for (const auto* child : document->getChildWithTagNameIterator ("PARAM"))
        if (child->getStringAttribute ("id") == volumeId)
            return static_cast<float> (child->getDoubleAttribute ("value")) - designed;
    return 0.0f;
}
