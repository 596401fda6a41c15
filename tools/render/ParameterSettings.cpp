/*
 * Finds a processor's ranged parameters by identifier, to set them and to list them. Parameters
 * that are not RangedAudioParameter are ignored by both the lookup and the listing.
 */
#include "ParameterSettings.h"

#include "parameters/PlainValue.h"
juce::RangedAudioParameter* ParameterSettings::find (juce::AudioProcessor& processor, const juce::String& id)
{
    // A linear scan in which the first parameter with a matching identifier wins.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->getParameterID() == id)
                return ranged;

    return nullptr;
}

bool ParameterSettings::apply (juce::AudioProcessor& processor, const juce::String& id, float plainValue,
                               juce::String& error)
{
    auto* parameter = find (processor, id);
    if (parameter == nullptr)
    {
        error = "unknown parameter '" + id + "' (see --list-params)";
        return false;
    }

    const auto& range = parameter->getNormalisableRange();
    // Bounds are inclusive and in plain units: for a range of 20 .. 20000, 20000 is accepted and
    // 20001 refused.
    if (plainValue < range.start || plainValue > range.end)
    {
        error = "value " + juce::String (plainValue) + " out of range for " + id + " ("
                + juce::String (range.start) + " .. " + juce::String (range.end) + ")";
        return false;
    }

    setPlainValue (*parameter, plainValue);
    return true;
}

juce::String ParameterSettings::describeAll (juce::AudioProcessor& processor)
{
    juce::String text;
    const auto& parameters = processor.getParameters();

    // The index counts every parameter, including skipped non-ranged ones, so it matches the
    // processor's own index, with gaps where parameters are skipped.
    for (int index = 0; index < parameters.size(); ++index)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
        if (parameter == nullptr)
            continue;

        const auto& range = parameter->getNormalisableRange();
        // The default is stored normalised, so it is converted to plain units for display.
        const float defaultValue = parameter->convertFrom0to1 (parameter->getDefaultValue());

        text << juce::String (index).paddedLeft (' ', 3) << "  " << parameter->getParameterID().paddedRight (' ', 18)
             << "  " << parameter->getName (64).quoted().paddedRight (' ', 26)
             << "  " << juce::String (range.start) << " .. " << juce::String (range.end)
             << "  default " << juce::String (defaultValue);

        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
            text << " (" << choice->choices[(int) defaultValue] << "; " << choice->choices.joinIntoString (", ") << ")";

        text << juce::newLine;
    }

    return text;
}
