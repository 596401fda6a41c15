#pragma once

#include "editor/ModulatableSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>
#include <vector>

// Every component of type T at or below root, in child order, hidden ones included.
template <typename T>
void collectComponents (juce::Component& root, std::vector<T*>& found)
{
    if (auto* match = dynamic_cast<T*> (&root))
        found.push_back (match);
    for (auto* child : root.getChildren())
        collectComponents (*child, found);
}

template <typename T>
std::vector<T*> componentsBelow (juce::Component& root)
{
    std::vector<T*> found;
    collectComponents (root, found);
    return found;
}

// The modulatable knob of a parameter, found anywhere below root; throws when there is none.
inline ModulatableSlider& knobOf (juce::Component& root, const juce::String& parameterId)
{
    for (auto* knob : componentsBelow<ModulatableSlider> (root))
        if (knob->getParamId() == parameterId)
            return *knob;
    throw std::runtime_error ("no knob for " + parameterId.toStdString());
}
