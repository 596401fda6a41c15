/*
 * Looks up a parameter of a parameter tree by identifier and sets, reads or stores its value. Each
 * function reports an unknown identifier as a non-fatal test failure, then returns without
 * touching anything, so the rest of the test still runs.
 */
#include "support/ParameterAccess.h"

#include "parameters/PlainValue.h"

#include <gtest/gtest.h>

#include <limits>

void setPlainParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id, float plainValue)
{
    auto* parameter = tree.getParameter (id);
    if (parameter == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        return;
    }

    setPlainValue (*parameter, plainValue);
}

float rawParameter (const juce::AudioProcessorValueTreeState& tree, const juce::String& id)
{
    auto* raw = tree.getRawParameterValue (id);
    if (raw == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        // NaN compares unequal to every value, so a check made on the result afterwards fails as
        // well instead of passing by chance.
        return std::numeric_limits<float>::quiet_NaN();
    }

    return raw->load();
}

void storeRawParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& id, float rawValue)
{
    auto* raw = tree.getRawParameterValue (id);
    if (raw == nullptr)
    {
        ADD_FAILURE() << "no parameter " << id;
        return;
    }

    raw->store (rawValue);
}
