#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The first of component's parents, grandparents and so on whose bounds cut part of it off,
// or nullptr when each of them holds it whole.
inline const juce::Component* firstHolderCutting (const juce::Component& component)
{
    for (auto* holder = component.getParentComponent(); holder != nullptr; holder = holder->getParentComponent())
        if (! holder->getLocalBounds().contains (holder->getLocalArea (&component, component.getLocalBounds())))
            return holder;
    return nullptr;
}

inline std::string describeCut (const juce::Component& component)
{
    const auto* holder = firstHolderCutting (component);
    if (holder == nullptr)
        return "whole";
    return (component.getName() + " " + component.getComponentID() + " at "
            + holder->getLocalArea (&component, component.getLocalBounds()).toString() + " cut by "
            + holder->getName() + " " + holder->getComponentID() + " " + holder->getLocalBounds().toString()).toStdString();
}
