// Prints where the controls of the real editor lie, so that the app test can click them in the
// real window without guessing pixels. It builds the processor and the editor at their real
// size in a display-less window and works through its arguments in order:
//
//   tab:TEXT            a tab button of either tabbed panel, by its title
//   power:TEXT          the power switch in the header of that tab
//   knob:PARAMETER      the modulatable knob of a parameter
//   button:TEXT         the first showing button with that text
//   any-button:N:TEXT   the N-th (from 0) button with that text, showing or not
//   parent:QUERY        the parent of what another query finds
//   id:COMPONENT_ID     a component by its ID
//   named:NAME          the first showing component with that component name
//   combo-item:TEXT     the first showing combo box that offers an item with that text
//   key:NOTE            a key of the on-screen keyboard, by MIDI note number
//
// Each query prints one line "QUERY<tab>X Y WIDTH HEIGHT" in editor coordinates, or
// "QUERY<tab>missing" when the editor has no such control. Two kinds of step change the
// editor between queries the way the test changes the real one:
//
//   click:QUERY                      clicks the button a query finds (a tab or a button
//                                    with a click handler)
//   route:SOURCE:PARAMETER:DEPTH     adds a modulation route
//
// The exit status is 0 when every query was found, 3 when one was missing and 2 for a bad
// argument.
#include "core/AudioPluginAudioProcessor.h"
#include "editor/AudioPluginAudioProcessorEditor.h"
#include "editor/ModulatableSlider.h"
#include "support/HeadlessWindow.h"

#include <functional>
#include <iostream>

namespace
{
    using Predicate = std::function<bool (juce::Component&)>;

    // Depth-first, in child order: the order in which panels add their controls.
    void collect (juce::Component& root, const Predicate& matches, juce::Array<juce::Component*>& found)
    {
        for (auto* child : root.getChildren())
        {
            if (matches (*child))
                found.add (child);
            collect (*child, matches, found);
        }
    }

    juce::Component* findFirst (juce::Component& root, const Predicate& matches)
    {
        juce::Array<juce::Component*> found;
        collect (root, matches, found);
        return found.getFirst();
    }

    bool hasItem (const juce::ComboBox& box, const juce::String& text)
    {
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == text)
                return true;
        return false;
    }

    juce::TabBarButton* findTab (juce::Component& root, const juce::String& title)
    {
        return dynamic_cast<juce::TabBarButton*> (findFirst (root, [&] (juce::Component& c)
        {
            auto* tab = dynamic_cast<juce::TabBarButton*> (&c);
            return tab != nullptr && tab->getButtonText() == title;
        }));
    }

    class Probe
    {
    public:
        Probe()
        {
            window.show (editor, editor.getWidth(), editor.getHeight());
        }

        // Returns false for an argument the probe does not understand.
        bool step (const juce::String& argument)
        {
            if (argument.startsWith ("route:"))
                return addRoute (argument.fromFirstOccurrenceOf ("route:", false, false));

            if (argument.startsWith ("click:"))
                return click (argument.fromFirstOccurrenceOf ("click:", false, false));

            bool understood = false;
            auto* component = find (argument, understood);
            if (! understood)
                return false;

            std::cout << argument << '\t';
            if (component == nullptr)
            {
                std::cout << "missing\n";
                anyMissing = true;
                return true;
            }

            auto bounds = editor.getLocalArea (component, component->getLocalBounds());
            if (argument.startsWith ("key:"))
                bounds = keyBounds (*component, argument.getTrailingIntValue());

            std::cout << bounds.getX() << ' ' << bounds.getY() << ' ' << bounds.getWidth() << ' ' << bounds.getHeight() << '\n';
            return true;
        }

        bool anyMissing = false;

    private:
        juce::Component* find (const juce::String& query, bool& understood)
        {
            const auto kind = query.upToFirstOccurrenceOf (":", false, false);
            const auto value = query.fromFirstOccurrenceOf (":", false, false);

            understood = juce::StringArray { "tab", "power", "knob", "button", "any-button", "parent", "id", "named", "combo-item", "key" }.contains (kind);

            if (kind == "tab")
                return findTab (editor, value);

            if (kind == "power")
                if (auto* tab = findTab (editor, value))
                    return tab->getExtraComponent();

            if (kind == "knob")
                return findFirst (editor, [&] (juce::Component& c)
                {
                    auto* knob = dynamic_cast<ModulatableSlider*> (&c);
                    return knob != nullptr && knob->getParamId() == value;
                });

            if (kind == "button")
                return findFirst (editor, [&] (juce::Component& c)
                {
                    auto* button = dynamic_cast<juce::Button*> (&c);
                    return button != nullptr && c.isShowing() && button->getButtonText() == value;
                });

            if (kind == "any-button")
            {
                juce::Array<juce::Component*> buttons;
                const auto text = value.fromFirstOccurrenceOf (":", false, false);
                collect (editor, [&] (juce::Component& c)
                {
                    auto* button = dynamic_cast<juce::Button*> (&c);
                    return button != nullptr && button->getButtonText() == text;
                }, buttons);
                return buttons[value.getIntValue()];
            }

            if (kind == "parent")
            {
                auto* child = find (value, understood);
                return child != nullptr ? child->getParentComponent() : nullptr;
            }

            if (kind == "id")
                return findFirst (editor, [&] (juce::Component& c) { return c.getComponentID() == value; });

            if (kind == "named")
                return findFirst (editor, [&] (juce::Component& c) { return c.isShowing() && c.getName() == value; });

            if (kind == "combo-item")
                return findFirst (editor, [&] (juce::Component& c)
                {
                    auto* box = dynamic_cast<juce::ComboBox*> (&c);
                    return box != nullptr && c.isShowing() && hasItem (*box, value);
                });

            if (kind == "key")
                return findFirst (editor, [] (juce::Component& c) { return dynamic_cast<juce::MidiKeyboardComponent*> (&c) != nullptr; });

            return nullptr;
        }

        juce::Rectangle<int> keyBounds (juce::Component& keyboard, int note)
        {
            const auto key = static_cast<juce::MidiKeyboardComponent&> (keyboard).getRectangleForKey (note).toNearestInt();
            return editor.getLocalArea (&keyboard, key);
        }

        bool click (const juce::String& query)
        {
            bool understood = false;
            auto* button = dynamic_cast<juce::Button*> (find (query, understood));
            if (! understood)
                return false;

            if (button == nullptr)
            {
                std::cout << "click:" << query << "\tmissing\n";
                anyMissing = true;
                return true;
            }

            // What the click sets off, run at once: there is no message loop here.
            if (auto* tab = dynamic_cast<juce::TabBarButton*> (button))
                tab->getTabbedButtonBar().setCurrentTabIndex (tab->getIndex());
            else if (button->onClick != nullptr)
                button->onClick();
            return true;
        }

        bool addRoute (const juce::String& route)
        {
            const auto parts = juce::StringArray::fromTokens (route, ":", {});
            if (parts.size() != 3)
                return false;

            processor.modMatrix.addRoute (parts[0].getIntValue(), parts[1], parts[2].getFloatValue());
            return true;
        }

        AudioPluginAudioProcessor processor;
        AudioPluginAudioProcessorEditor editor { processor };
        HeadlessWindow window;
    };
}

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI gui;
    Probe probe;

    for (int i = 1; i < argc; ++i)
    {
        if (! probe.step (juce::String::fromUTF8 (argv[i])))
        {
            std::cerr << "layout probe: cannot understand \"" << argv[i] << "\"\n";
            return 2;
        }
    }

    return probe.anyMissing ? 3 : 0;
}
