#pragma once

#include "support/CaseName.h"
#include "support/ParameterAccess.h"
#include "support/ParameterTreeHost.h"

#include "modulation/ModMatrix.h"

#include <gtest/gtest.h>

#include <stdexcept>

// A parameter tree and a modulation matrix for a panel under test, with the parameter access a
// host or a preset load would use.
struct PanelRig
{
    juce::AudioProcessorValueTreeState& tree() { return host.parameters; }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        auto* found = host.parameters.getParameter (id);
        if (found == nullptr)
            throw std::invalid_argument ("no parameter " + id.toStdString());
        return *found;
    }

    void set (const juce::String& id, float plainValue) { setPlainParameter (tree(), id, plainValue); }
    float get (const juce::String& id) { return rawParameter (tree(), id); }

    // The plain value at a proportion of the parameter's range, snapped to its interval.
    float plainAt (const juce::String& id, float proportion)
    {
        auto& p = parameter (id);
        return p.convertFrom0to1 (p.convertTo0to1 (p.getNormalisableRange().convertFrom0to1 (proportion)));
    }

    ParameterTreeHost host;
    ModMatrix matrix;
};
