#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

// The component at a path of component IDs below root ("LFO2/rateKnob": the child "LFO2", then
// its child "rateKnob"), as a T. A missing or differently typed component throws, which fails
// the test that asked for it.
template <typename T>
T& findChild (juce::Component& root, const juce::String& path)
{
    auto* current = &root;
    for (const auto& id : juce::StringArray::fromTokens (path, "/", {}))
    {
        current = current->findChildWithID (id);
        if (current == nullptr)
            throw std::runtime_error ("no component at " + path.toStdString());
    }

    auto* found = dynamic_cast<T*> (current);
    if (found == nullptr)
        throw std::runtime_error ("the component at " + path.toStdString() + " is of another type");
    return *found;
}

// Where components should lie, by path below a root (see findChild).
using Layout = std::vector<std::pair<juce::String, juce::Rectangle<int>>>;

// Each component of the layout has its bounds and is visible.
inline void expectLayout (juce::Component& root, const Layout& expected)
{
    for (const auto& [path, bounds] : expected)
    {
        auto& child = findChild<juce::Component> (root, path);
        EXPECT_EQ (child.getBounds(), bounds) << path;
        EXPECT_TRUE (child.isVisible()) << path;
    }
}
