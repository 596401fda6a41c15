/*
 * Checks that the main tab at fxTabIndex holds the effect tab, at the FxTab size and bound to the
 * processor's own parameter tree. It also checks that a new editor opens on the series rack and
 * that loading a preset shows each slot's effect panel. The fixture finds the effect tab by
 * casting the content of "mainTabs". It changes effect types only through the processor's
 * parameters, so the panels must follow parameter changes rather than editor calls.
 */
#include "FxTab.h"
#include "editor/EditorRig.h"
#include "support/ParameterAccess.h"

#include "parameters/ParameterChoices.h"

#include <gtest/gtest.h>

namespace
{
    namespace Ids = ParameterIds;
    namespace Suffix = ParameterIds::EffectSuffix;
    using ParameterChoices::EffectType;
    using ParameterChoices::indexOf;

    constexpr int fxTabIndex = 2;
}

class EditorFxTab : public EditorRig
{
protected:
    FxComponent& fxTab()
    {
        // A failed cast throws, which fails the test instead of dereferencing null; the tab index
        // must match the editor's tab order.
        auto* fx = dynamic_cast<FxComponent*> (child<juce::TabbedComponent> ("mainTabs").getTabContentComponent (fxTabIndex));
        if (fx == nullptr)
            throw std::runtime_error ("the FX tab holds no effect tab");
        return *fx;
    }

    void setType (int slot, EffectType type)
    {
        // A choice parameter takes its choice index as the plain value, so the enum goes in
        // through indexOf.
        setPlainParameter (processor.parameters, Ids::effectSlot (slot) + Suffix::type, (float) indexOf (type));
    }
};

TEST_F (EditorFxTab, FxTabHoldsTheEffectTabOfTheProcessorAtTheTestedSize)
{
    openEditor();
    child<juce::TabbedComponent> ("mainTabs").setCurrentTabIndex (fxTabIndex);
    auto& fx = fxTab();

    EXPECT_TRUE (fx.isVisible());
    // The content lies 1 px in and 30 px down inside the tabbed component, the same offset the
    // engine and lower tab panels use.
    EXPECT_EQ (fx.getBounds(), juce::Rectangle<int> (1, 30, FxTab::width, FxTab::height));

    // Bound to the processor's own tree.
    fx.auxReceive.knob.setValue (1.5, juce::sendNotificationSync);
    EXPECT_NEAR (rawParameter (processor.parameters, Ids::auxReceive), 1.5f, 1.0e-3f);
}

TEST_F (EditorFxTab, NewEditorStartsOnTheSeriesRackWhateverTheLastOneShowed)
{
    openEditor();
    fxTab().auxButton.setToggleState (true, juce::sendNotificationSync);
    ASSERT_TRUE (fxTab().auxRack.isVisible());
    // Destroying the editor here means the reopened one must not carry over the aux rack that was
    // shown.
    editor.reset();

    openEditor();
    auto& fx = fxTab();
    EXPECT_TRUE (fx.seriesButton.getToggleState());
    EXPECT_TRUE (fx.seriesRack.isVisible());
    EXPECT_FALSE (fx.auxRack.isVisible());
    EXPECT_FALSE (fx.auxReceive.knob.isVisible());
    EXPECT_FALSE (fx.auxReturn.knob.isVisible());
}

TEST_F (EditorFxTab, LoadingAPresetShowsThePanelsOfItsEffectTypes)
{
    // Per the checks below, slot 1 appears as the series rack's second slot and slot 3 as the aux
    // rack's first slot.
    setType (1, EffectType::reverb);
    setType (3, EffectType::bitcrusher);
    // "Wide" stores reverb and bitcrusher at a 900 Hz cutoff; writePreset restores the cutoff
    // afterwards.
    writePreset ("Wide", "Pads", 900.0f);
    setType (1, EffectType::none);
    setType (3, EffectType::delay);
    // The sound the editor opens on, so that picking "Wide" is a change.
    writePreset ("Dry", {}, 300.0f);

    openEditor();
    auto& fx = fxTab();
    ASSERT_TRUE (fx.auxRack.slot (0).delay.isVisible());
    ASSERT_FALSE (fx.seriesRack.slot (1).reverb.isVisible());

    // A preset item's text is its category folder, the path separator, then its name.
    pickPreset ("Pads" + juce::File::getSeparatorString() + "Wide");

    EXPECT_TRUE (fx.seriesRack.slot (1).reverb.isVisible());
    EXPECT_TRUE (fx.auxRack.slot (0).bitcrusher.isVisible());
    EXPECT_FALSE (fx.auxRack.slot (0).delay.isVisible());
}
