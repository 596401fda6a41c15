/*
 * Checks that each control on the keyboard, envelope and LFO tabs moves with its parameter in both
 * directions, and that the table of controls matches what the tabs really contain. bindingCases
 * names each control by a slash-separated path of component IDs, the parameter it drives and
 * whether it should be a ModulatableSlider. The fixture builds a real processor and puts the three
 * tabs under one root whose child IDs begin those paths, so findChild can resolve them. The
 * parameterised test drives the parameter and then the control, and the coverage test walks the
 * component tree and compares the set of control paths with the table.
 */
#include "ChildLookup.h"

#include "core/AudioPluginAudioProcessor.h"
#include "editor/EnvelopeTabComponent.h"
#include "editor/KeyboardTabComponent.h"
#include "editor/LfoTabComponent.h"
#include "editor/ModulatableSlider.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    struct BindingCase
    {
        std::string name;
        juce::String controlPath;
        juce::String parameterId;
        bool modulatable;
    };

    std::vector<BindingCase> bindingCases()
    {
        // The table yields 2 keyboard cases, 5 per envelope and 9 per LFO, so 44 in all.
        std::vector<BindingCase> cases {
            { "GLIDE_TIME", "keyboard/glideKnob", "GLIDE_TIME", false },
            { "GLIDE_MODE", "keyboard/glideModeBox", "GLIDE_MODE", false },
        };

        // Taking each name as a juce::String lets + join it to the const char* suffixes and path
        // pieces.
        for (const juce::String envelope : { "ENV", "MODENV1", "MODENV2" })
        {
            // Giving the first element as std::pair fixes the braced list's element type, so
            // structured bindings can split each entry.
            for (const auto& [control, suffix] : { std::pair { "attackKnob", "_A" }, { "decayKnob", "_D" },
                                                   { "sustainKnob", "_S" }, { "releaseKnob", "_R" } })
                cases.push_back ({ (envelope + suffix).toStdString(), "envelopes/" + envelope + "/" + control,
                                   envelope + suffix, false });

            // All three ADR switches drive the one ENV_ADR parameter; the envelope name is
            // appended so the three case names still differ.
            cases.push_back ({ "ENV_ADR_On" + envelope.toStdString(), "envelopes/" + envelope + "/adrSwitch", "ENV_ADR", false });
        }

        for (const juce::String lfo : { "LFO1", "LFO2", "LFO3" })
        {
            // A tuple per control carries the modulatable flag, which varies within an LFO: only
            // the rate, symmetry, smooth and phase knobs are expected to be ModulatableSlider.
            const std::tuple<const char*, const char*, bool> controls[] = {
                { "syncBox", "_SYNC", false },          { "waveBox", "_WAVE", false },
                { "retriggerBox", "_RETRIG", false },   { "unipolarSwitch", "_UNIPOLAR", false },
                { "rateKnob", "_RATE_HZ", true },       { "divisionKnob", "_DIVISION", false },
                { "symmetryKnob", "_SYMMETRY", true },  { "smoothKnob", "_SMOOTH", true },
                { "phaseKnob", "_PHASE", true },
            };
            // For LFO2 and rateKnob this pushes the case LFO2_RATE_HZ at path lfos/LFO2/rateKnob,
            // expected modulatable.
            for (const auto& [control, suffix, modulatable] : controls)
                cases.push_back ({ (lfo + suffix).toStdString(), "lfos/" + lfo + "/" + control, lfo + suffix, modulatable });
        }

        return cases;
    }

    // What a control shows, in its parameter's plain units (a choice as its index, a switch as 0 or 1).
    double shownValue (juce::Component& control)
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (&control))
            return slider->getValue();
        if (auto* box = dynamic_cast<juce::ComboBox*> (&control))
            return box->getSelectedItemIndex();
        if (auto* button = dynamic_cast<juce::Button*> (&control))
            return button->getToggleState() ? 1.0 : 0.0;
        // A component of any other type makes the test fail through the thrown exception.
        throw std::runtime_error ("not a control");
    }

    // Sets a control the way the user does, to a plain value.
    void operate (juce::Component& control, double plainValue)
    {
        // Synchronous notification runs the control's listeners before this returns, so the
        // parameter can be checked right after; a combo box index is truncated by the cast.
        if (auto* slider = dynamic_cast<juce::Slider*> (&control))
            slider->setValue (plainValue, juce::sendNotificationSync);
        else if (auto* box = dynamic_cast<juce::ComboBox*> (&control))
            box->setSelectedItemIndex ((int) plainValue, juce::sendNotificationSync);
        else if (auto* button = dynamic_cast<juce::Button*> (&control))
            button->setToggleState (plainValue > 0.5, juce::sendNotificationSync);
        else
            throw std::runtime_error ("not a control");
    }

    bool isControl (juce::Component& component)
    {
        return dynamic_cast<juce::Slider*> (&component) != nullptr || dynamic_cast<juce::ComboBox*> (&component) != nullptr
               || dynamic_cast<juce::Button*> (&component) != nullptr;
    }
}

// The three lower tabs side by side under one parent, on a real processor.
class LowerTabBindings : public ::testing::Test
{
protected:
    LowerTabBindings()
    {
        // These IDs are the first segment of every controlPath in the table.
        keyboardTab.setComponentID ("keyboard");
        envelopeTab.setComponentID ("envelopes");
        lfoTab.setComponentID ("lfos");
        for (auto* tab : { (juce::Component*) &keyboardTab, (juce::Component*) &envelopeTab, (juce::Component*) &lfoTab })
            root.addAndMakeVisible (tab);
    }

    // Every control below component, except the parts of the on-screen keyboard and of other controls.
    void collectControls (juce::Component& component, const juce::String& path, std::set<juce::String>& found)
    {
        // Paths join component IDs: from the root the first child gives "envelopes", its child
        // "envelopes/ENV", and a knob under that "envelopes/ENV/attackKnob".
        for (auto* child : component.getChildren())
        {
            const auto childPath = path.isEmpty() ? child->getComponentID() : path + "/" + child->getComponentID();
            // A control ends the descent and the on-screen keyboard is skipped whole, so neither
            // its keys nor a control's inner parts reach the set.
            if (isControl (*child))
                found.insert (childPath);
            else if (dynamic_cast<juce::MidiKeyboardComponent*> (child) == nullptr)
                collectControls (*child, childPath, found);
        }
    }

    // Members are built in declaration order and destroyed in reverse, so the processor exists
    // before the tabs that take its parameters, keyboard state and mod matrix, and outlives them.
    AudioPluginAudioProcessor processor;
    juce::Component root;
    KeyboardTabComponent keyboardTab { processor.parameters, processor.keyboardState };
    EnvelopeTabComponent envelopeTab { processor.parameters };
    LfoTabComponent lfoTab { processor.parameters, processor, processor.modMatrix };
};

class LowerTabBinding : public LowerTabBindings,
                        public ::testing::WithParamInterface<BindingCase>
{
};

TEST_P (LowerTabBinding, ControlAndParameterFollowEachOther)
{
    auto& control = findChild<juce::Component> (root, GetParam().controlPath);
    // getParameter gives null for an unknown ID, which the ASSERT turns into a failure before any
    // use.
    auto* parameter = processor.parameters.getParameter (GetParam().parameterId);
    ASSERT_NE (parameter, nullptr);

    // To the end of the range farther from where the parameter is, then back to the other end.
    const auto away = parameter->getValue() < 0.5f ? 1.0f : 0.0f;
    // Values here are normalised 0..1, and convertFrom0to1 turns them into the plain units a
    // control shows. With the parameter at 0.2, away is 1.0: the control must show the plain
    // maximum, is then moved to the plain minimum, and the parameter must read 0.
    parameter->setValueNotifyingHost (away);
    EXPECT_NEAR (shownValue (control), parameter->convertFrom0to1 (away), 1.0e-3);

    // Moving to the end opposite away forces the parameter to change, so a control that ignores
    // input cannot pass.
    operate (control, parameter->convertFrom0to1 (1.0f - away));
    EXPECT_NEAR (parameter->getValue(), 1.0f - away, 1.0e-4);

    auto* modulatable = dynamic_cast<ModulatableSlider*> (&control);
    // A control must be a ModulatableSlider exactly when its case says so, and then must carry the
    // case's parameter ID.
    EXPECT_EQ (modulatable != nullptr, GetParam().modulatable);
    if (modulatable != nullptr)
    {
        EXPECT_EQ (modulatable->getParamId(), GetParam().parameterId);
    }
}

INSTANTIATE_TEST_SUITE_P (Controls, LowerTabBinding, ::testing::ValuesIn (bindingCases()), CaseName());

TEST_F (LowerTabBindings, TheTableCoversEveryControlOfTheTabs)
{
    std::set<juce::String> found, listed;
    // Comparing the sets fails both on a control missing from the table and on a table path with
    // no control behind it.
    collectControls (root, {}, found);
    for (const auto& binding : bindingCases())
        listed.insert (binding.controlPath);

    EXPECT_EQ (found, listed);
}
