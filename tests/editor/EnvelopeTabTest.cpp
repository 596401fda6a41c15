/*
 * Checks the envelope tab, built on its own over the parameters of a ParameterTreeHost and sized
 * as the editor sizes it. The tests cover the bounds of its three panels and of one panel's graph,
 * captions, knobs and switch, and the strip that only the amplitude panel leaves empty. They also
 * check the caption texts, and that the three ADR switches share the one ENV_ADR parameter.
 * Children are found by "panel/child" paths of component IDs through findChild and expectLayout.
 */
#include "ChildLookup.h"

#include "editor/EnvelopeTabComponent.h"
#include "parameters/PlainValue.h"
#include "support/CaseName.h"
#include "support/ParameterTreeHost.h"

#include <gtest/gtest.h>

// The tab at the size the editor gives it.
class EnvelopeTab : public ::testing::Test
{
protected:
    EnvelopeTab() { tab.setSize (1288, 236); }

    juce::ToggleButton& adrSwitch (const char* panel) { return findChild<juce::ToggleButton> (tab, panel + juce::String ("/adrSwitch")); }

    ParameterTreeHost host;
    // Declared after host, so the parameters exist when the tab is built from them.
    EnvelopeTabComponent tab { host.parameters };
};

TEST_F (EnvelopeTab, LaysOutThreeColumnsInTheOrderOfTheEnvelopes)
{
    // 4 px outer margins and 8 px gaps: 4 + 421 + 8 = 433 and 433 + 421 + 8 = 862. The last column
    // takes the spare pixel: 862 + 422 = 1284, which is 1288 - 4.
    expectLayout (tab, { { "ENV", { 4, 4, 421, 228 } },
                         { "MODENV1", { 433, 4, 421, 228 } },
                         { "MODENV2", { 862, 4, 422, 228 } } });
}

// Both panels are 421 x 228: inner area (10, 10, 401, 208), graph in its top 93 px, control row
// from y 118. The amplitude panel's knobs share 401 - 160 px, the others' 401 - 80 px.
TEST_F (EnvelopeTab, LaysOutGraphKnobsAndSwitchOfAPanel)
{
    // The knob widths add up to the shared width, with the last knob taking the remainder. Under
    // ENV, 401 - 160 = 241 gives 60, 60, 60 and 61. Under MODENV1, 401 - 80 = 321 gives 80, 80, 80
    // and 81. The switch then fills the next 80 px.
    expectLayout (tab, { { "ENV/envelopeGraph", { 15, 15, 391, 83 } },
                         { "ENV/attackCaption", { 10, 118, 60, 20 } },
                         { "ENV/attackKnob", { 10, 138, 60, 80 } },
                         { "ENV/decayCaption", { 70, 118, 60, 20 } },
                         { "ENV/decayKnob", { 70, 138, 60, 80 } },
                         { "ENV/sustainKnob", { 130, 138, 60, 80 } },
                         { "ENV/releaseCaption", { 190, 118, 61, 20 } },
                         { "ENV/releaseKnob", { 190, 138, 61, 80 } },
                         { "ENV/adrSwitch", { 251, 118, 80, 100 } },
                         { "MODENV1/envelopeGraph", { 15, 15, 391, 83 } },
                         { "MODENV1/attackKnob", { 10, 138, 80, 80 } },
                         { "MODENV1/decayKnob", { 90, 138, 80, 80 } },
                         { "MODENV1/sustainCaption", { 170, 118, 80, 20 } },
                         { "MODENV1/releaseKnob", { 250, 138, 81, 80 } },
                         { "MODENV1/adrSwitch", { 331, 118, 80, 100 } } });
}

// One panel case: the test name, the panel's path, and whether the strip right of its switch holds
// nothing.
struct StripCase
{
    std::string name;
    const char* panel;
    bool stripIsEmpty;
};

class EnvelopeTabStrip : public EnvelopeTab,
                         public ::testing::WithParamInterface<StripCase>
{
};

TEST_P (EnvelopeTabStrip, OnlyTheAmplitudePanelKeepsAnEmptyStripRightOfTheSwitch)
{
    auto& panel = findChild<juce::Component> (tab, GetParam().panel);
    // The inner area's right 80 px, from the control row at y 118 down to the inner bottom edge: x
    // = 421 - 10 - 80 = 331 and height = 228 - 128 = 100. ENV's switch ends exactly at x 331, and
    // an edge that only touches the strip does not count as intersecting.
    const juce::Rectangle<int> strip (panel.getWidth() - 10 - 80, 118, 80, panel.getHeight() - 128);

    juce::StringArray inStrip;
    for (auto* child : panel.getChildren())
        if (child->getBounds().intersects (strip))
            inStrip.add (child->getComponentID());

    EXPECT_EQ (inStrip, GetParam().stripIsEmpty ? juce::StringArray() : juce::StringArray ("adrSwitch"));
}

INSTANTIATE_TEST_SUITE_P (Panels, EnvelopeTabStrip, ::testing::Values (
    StripCase { "Amplitude", "ENV", true },
    StripCase { "ModulationOne", "MODENV1", false },
    StripCase { "ModulationTwo", "MODENV2", false }), CaseName());

TEST_F (EnvelopeTab, ShowsCaptionsAndTheSwitchText)
{
    for (const char* panel : { "ENV", "MODENV1", "MODENV2" })
    {
        SCOPED_TRACE (panel);
        // All three panels use the same caption IDs and texts, including the sustain caption of
        // the amplitude panel.
        const std::pair<const char*, const char*> captions[] = {
            { "attackCaption", "Attack" }, { "decayCaption", "Decay" }, { "sustainCaption", "Sustain" }, { "releaseCaption", "Release" },
        };
        for (const auto& [id, text] : captions)
        {
            auto& caption = findChild<juce::Label> (tab, panel + juce::String ("/") + id);
            EXPECT_EQ (caption.getText(), text);
            EXPECT_EQ (caption.getJustificationType(), juce::Justification::centred);
        }
        EXPECT_EQ (adrSwitch (panel).getButtonText(), "ADR Mode");
    }
}

TEST_F (EnvelopeTab, TheThreeAdrSwitchesMoveTogether)
{
    // The one parameter behind all three ADR switches.
    auto& adr = *host.parameters.getParameter ("ENV_ADR");

    // Clicking one switch must turn the others on too, through the parameter.
    adrSwitch ("MODENV2").setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (adr.getValue(), 1.0f);
    for (const char* panel : { "ENV", "MODENV1", "MODENV2" })
        EXPECT_TRUE (adrSwitch (panel).getToggleState()) << panel;

    // Setting the parameter directly, as a preset load would, must turn every switch off.
    setPlainValue (adr, 0.0f);
    for (const char* panel : { "ENV", "MODENV1", "MODENV2" })
        EXPECT_FALSE (adrSwitch (panel).getToggleState()) << panel;

    // Using a different switch than before shows that every switch, not only MODENV2, drives the
    // parameter.
    adrSwitch ("MODENV1").setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (adrSwitch ("ENV").getToggleState());
    EXPECT_EQ (adr.getValue(), 1.0f);
}
