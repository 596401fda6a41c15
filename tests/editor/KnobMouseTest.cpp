#include "KnobLookup.h"
#include "editor/EditorRig.h"
#include "support/ParameterAccess.h"
#include "support/TimerRound.h"

#include <gtest/gtest.h>

#include <cmath>

// Every knob of the window, on every tab, driven by mouse events as a user's drag, double click
// and wheel turn deliver them.
class KnobMouse : public EditorRig
{
protected:
    KnobMouse()
    {
        openEditor();
        // Every panel switched on, so only the knobs' own enabling is left to undo.
        for (const char* power : { "E1_ON", "E2_ON", "F1_ON", "F2_ON" })
            setPlainParameter (processor.parameters, power, 1.0f);
        editor->timerCallback();
        runTimerRound (*editor->findChildWithID ("filterSection"));
    }

    // The rotary knobs of every tab (the tabs behind the front one included) and of the filter column.
    std::vector<juce::Slider*> allKnobs()
    {
        std::vector<juce::Slider*> knobs;
        auto collectFrom = [&knobs] (juce::Component& root)
        {
            for (auto* slider : componentsBelow<juce::Slider> (root))
                if (slider->isRotary())
                    knobs.push_back (slider);
        };
        for (const char* tabsId : { "mainTabs", "lowerTabs" })
        {
            auto& tabs = child<juce::TabbedComponent> (tabsId);
            for (int i = 0; i < tabs.getNumTabs(); ++i)
                collectFrom (*tabs.getTabContentComponent (i));
        }
        collectFrom (child<juce::Component> ("filterSection"));
        return knobs;
    }

    static juce::MouseEvent eventAt (juce::Slider& knob, juce::Point<float> position, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &knob, &knob, now, position, now, 1, false);
    }

    struct Move
    {
        float upwards;
        bool shift;
    };

    // Starts the knob at proportion start, drags it upwards by the given moves (each with or
    // without Shift) and lets go; returns how far the knob's proportion moved.
    static double drag (juce::Slider& knob, double start, std::initializer_list<Move> moves)
    {
        knob.setValue (knob.proportionOfLengthToValue (start), juce::sendNotificationSync);
        const auto begin = knob.valueToProportionOfLength (knob.getValue());

        auto position = knob.getLocalBounds().getCentre().toFloat();
        const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
        const juce::ModifierKeys shiftLeft (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);

        knob.mouseDown (eventAt (knob, position, left));
        for (const auto& move : moves)
        {
            position.y -= move.upwards;
            knob.mouseDrag (eventAt (knob, position, move.shift ? shiftLeft : left));
        }
        knob.mouseUp (eventAt (knob, position, {}));
        return knob.valueToProportionOfLength (knob.getValue()) - begin;
    }

    // One step of the knob's value grid as a proportion of its travel near proportion at.
    static double stepNear (juce::Slider& knob, double at)
    {
        const auto interval = knob.getInterval();
        if (interval <= 0.0)
            return 0.0;
        const auto value = knob.proportionOfLengthToValue (at);
        return std::abs (knob.valueToProportionOfLength (juce::jmin (knob.getMaximum(), value + interval)) - at);
    }
};

TEST_F (KnobMouse, ShiftDragMovesEveryKnobATenthAsFarAsAPlainDrag)
{
    const auto knobs = allKnobs();
    ASSERT_GT (knobs.size(), 100u);

    for (auto* knob : knobs)
    {
        knob->setEnabled (true);
        const auto name = knob->getName() + " " + knob->getComponentID() + " " + knob->getTitle();

        const auto plain = drag (*knob, 0.3, { { 30.0f, false } });
        // Half the plain drag's distance as it is, the other half made with Shift at ten times the distance.
        const auto mixed = drag (*knob, 0.3, { { 15.0f, false }, { 75.0f, true }, { 75.0f, true } });

        EXPECT_GT (plain, 0.05) << name;
        EXPECT_NEAR (mixed, plain, juce::jmax (0.01, stepNear (*knob, 0.3))) << name;
    }
}

TEST_F (KnobMouse, DoubleClickWheelAndBubbleStillWorkOnEveryKnob)
{
    for (auto* knob : allKnobs())
    {
        knob->setEnabled (true);
        const auto name = knob->getName() + " " + knob->getComponentID();
        const auto centre = knob->getLocalBounds().getCentre().toFloat();

        ASSERT_TRUE (knob->isDoubleClickReturnEnabled()) << name;
        knob->setValue (knob->proportionOfLengthToValue (0.8), juce::sendNotificationSync);
        knob->mouseDoubleClick (eventAt (*knob, centre, juce::ModifierKeys::leftButtonModifier));
        EXPECT_NEAR (knob->getValue(), knob->getDoubleClickReturnValue(), 1e-6 * (knob->getMaximum() - knob->getMinimum())) << name;

        knob->setValue (knob->proportionOfLengthToValue (0.5), juce::sendNotificationSync);
        const auto before = knob->getValue();
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 0.25f;
        knob->mouseWheelMove (eventAt (*knob, centre, {}), wheel);
        EXPECT_GT (knob->getValue(), before) << name;

        knob->mouseDown (eventAt (*knob, centre, juce::ModifierKeys::leftButtonModifier));
        EXPECT_NE (knob->getCurrentPopupDisplay(), nullptr) << name;
        knob->mouseUp (eventAt (*knob, centre, {}));
    }
}
