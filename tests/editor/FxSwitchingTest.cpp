/*
 * Checks the effects tab's visibility logic: which rack shows, when the aux knobs appear, which
 * panel a slot shows for its effect type, how a slot paints, and which knobs ask for repaints on a
 * timer round. Rack switching goes through the two rack buttons, which share a radio group. Panel
 * switching is driven either from the parameter or from the slot's type box, and both paths must
 * end at the same visible panel. Each test builds its own FxTab or PanelRig, so visibility set in
 * one case never reaches another.
 */
#include "FxTab.h"
#include "support/CaseName.h"
#include "support/HeadlessWindow.h"
#include "support/TimerRound.h"

#include "modulation/ModSource.h"
#include "parameters/ParameterChoices.h"

#include <optional>

namespace
{
    namespace Ids = ParameterIds;
    namespace Suffix = ParameterIds::EffectSuffix;
    using ParameterChoices::EffectType;
    using ParameterChoices::indexOf;

    bool auxKnobsShown (FxComponent& fx)
    {
        // All four parts must be visible, so a half-shown pair counts as neither shown nor hidden.
        return fx.auxReceive.knob.isVisible() && fx.auxReceive.caption.isVisible()
               && fx.auxReturn.knob.isVisible() && fx.auxReturn.caption.isVisible();
    }

    bool auxKnobsHidden (FxComponent& fx)
    {
        // Not the negation of auxKnobsShown: every part must be hidden, which is why both helpers
        // exist.
        return ! fx.auxReceive.knob.isVisible() && ! fx.auxReceive.caption.isVisible()
               && ! fx.auxReturn.knob.isVisible() && ! fx.auxReturn.caption.isVisible();
    }

    // Presses a rack button as a click does: through its radio group, with its click handler.
    void press (juce::TextButton& button)
    {
        // Synchronous, so the rack swap has happened before the caller's next expectation runs.
        button.setToggleState (true, juce::sendNotificationSync);
    }
}

TEST (FxRackSwitching, NewTabShowsTheSeriesRackWithTheAuxKnobsHidden)
{
    FxTab tab;
    auto& fx = tab.fx;

    // The series rack is the one down in a new tab.
    EXPECT_TRUE (fx.seriesButton.getToggleState());
    EXPECT_FALSE (fx.auxButton.getToggleState());
    EXPECT_TRUE (fx.seriesRack.isVisible());
    EXPECT_FALSE (fx.auxRack.isVisible());
    EXPECT_TRUE (auxKnobsHidden (fx));

    for (auto* control : std::initializer_list<juce::Component*> { &fx.seriesButton, &fx.auxButton,
                                                                    &fx.seriesPowerButton, &fx.auxPowerButton })
        EXPECT_TRUE (control->isVisible());
    // The power buttons are text-less switches next to the labelled rack buttons.
    EXPECT_TRUE (fx.seriesPowerButton.getButtonText().isEmpty());
}

TEST (FxRackSwitching, RackButtonsSwapRacksAndAuxKnobsAndStayOneOfTwo)
{
    FxTab tab;
    auto& fx = tab.fx;

    press (fx.auxButton);
    EXPECT_FALSE (fx.seriesButton.getToggleState());
    EXPECT_FALSE (fx.seriesRack.isVisible());
    EXPECT_TRUE (fx.auxRack.isVisible());
    EXPECT_TRUE (auxKnobsShown (fx));

    press (fx.seriesButton);
    EXPECT_FALSE (fx.auxButton.getToggleState());
    EXPECT_TRUE (fx.seriesRack.isVisible());
    EXPECT_FALSE (fx.auxRack.isVisible());
    EXPECT_TRUE (auxKnobsHidden (fx));

    // The buttons toggle when clicked, and a click on the one already down keeps everything.
    EXPECT_TRUE (fx.seriesButton.getClickingTogglesState());
    EXPECT_TRUE (fx.auxButton.getClickingTogglesState());
    EXPECT_EQ (fx.seriesButton.getRadioGroupId(), fx.auxButton.getRadioGroupId());
    // Calling the handler with no state change, as a click on the pressed button would, must leave
    // the series rack and hidden aux knobs in place.
    fx.seriesButton.onClick();
    EXPECT_TRUE (fx.seriesRack.isVisible());
    EXPECT_TRUE (auxKnobsHidden (fx));
}

TEST (FxRackSwitching, RacksTitleTheirSlotsAndBindThemToTheirPrefixes)
{
    FxTab tab;
    for (int s = 0; s < Ids::numEffectSlots; ++s)
    {
        auto& slot = tab.slot (s);
        // Titles count within a rack: slot s reads s modulo numSeriesSlots plus one, so each
        // rack's first slot is Slot 1.
        EXPECT_EQ (slot.titleLabel.getText(), "Slot " + juce::String (s % Ids::numSeriesSlots + 1));
        EXPECT_EQ (slot.titleLabel.getFont(), juce::Font (14.0f, juce::Font::bold));
        EXPECT_EQ (slot.titleLabel.getJustificationType(), juce::Justification::centred);
        // Panels get the prefix of the slot's global index, the same prefix used for the slot's
        // other parameters.
        EXPECT_EQ (slot.delay.getPrefix(), Ids::effectSlot (s));
        EXPECT_EQ (slot.bitcrusher.getPrefix(), Ids::effectSlot (s));
    }
}

namespace
{
    struct TypeCase
    {
        std::string name;
        EffectType type;
        // The panel that shows for the type; none for "None".
        std::function<juce::Component* (FxSlotComponent&)> panel;
    };

    void PrintTo (const TypeCase& c, std::ostream* os) { *os << c.name; }

    // None maps to no panel; each other type maps to its own panel member of the slot.
    const std::vector<TypeCase> typeCases {
        { "None", EffectType::none, [] (FxSlotComponent&) -> juce::Component* { return nullptr; } },
        { "Delay", EffectType::delay, [] (FxSlotComponent& s) -> juce::Component* { return &s.delay; } },
        { "Reverb", EffectType::reverb, [] (FxSlotComponent& s) -> juce::Component* { return &s.reverb; } },
        { "Distortion", EffectType::distortion, [] (FxSlotComponent& s) -> juce::Component* { return &s.distortion; } },
        { "Chorus", EffectType::chorus, [] (FxSlotComponent& s) -> juce::Component* { return &s.chorus; } },
        { "Phaser", EffectType::phaser, [] (FxSlotComponent& s) -> juce::Component* { return &s.phaser; } },
        { "Bitcrusher", EffectType::bitcrusher, [] (FxSlotComponent& s) -> juce::Component* { return &s.bitcrusher; } },
    };

    // The slot's visible children other than its title, type box and mix knob.
    std::vector<juce::Component*> visibleEffectPanels (FxSlotComponent& slot)
    {
        std::vector<juce::Component*> shown;
        for (auto* child : slot.getChildren())
            if (child->isVisible() && dynamic_cast<FxUIBase*> (child) != nullptr)
                shown.push_back (child);
        return shown;
    }

    std::vector<juce::Component*> expectedPanels (const TypeCase& c, FxSlotComponent& slot)
    {
        // Wraps the single expected panel so it can be compared with visibleEffectPanels' vector.
        if (auto* panel = c.panel (slot))
            return { panel };
        return {};
    }

    // Any type but this one, so that switching to it is a change.
    EffectType anotherType (EffectType type)
    {
        // Reverb stands in as the other type, except for reverb itself, which gets chorus.
        return type == EffectType::reverb ? EffectType::chorus : EffectType::reverb;
    }
}

class FxPanelSwitching : public ::testing::TestWithParam<TypeCase> {};

TEST_P (FxPanelSwitching, ParameterChangeShowsOnlyTheTypesPanel)
{
    FxTab tab;
    const auto& c = GetParam();

    for (int s = 0; s < Ids::numEffectSlots; ++s)
    {
        auto& slot = tab.slot (s);
        const auto id = Ids::effectSlot (s) + Suffix::type;

        // As a preset load, a restored state or automation sets it.
        tab.rig.set (id, (float) indexOf (anotherType (c.type)));
        tab.rig.set (id, (float) indexOf (c.type));

        EXPECT_EQ (visibleEffectPanels (slot), expectedPanels (c, slot)) << id;
        // The mix knob stays visible for every type, None included.
        EXPECT_TRUE (slot.mix.knob.isVisible() && slot.mix.caption.isVisible()) << id;
    }
}

TEST_P (FxPanelSwitching, ChoosingTheTypeInTheBoxShowsItsPanel)
{
    FxTab tab;
    const auto& c = GetParam();
    auto& slot = tab.slot (4);

    // Box ids are choice indices plus one, since JUCE ComboBox ids must be non-zero and 0 means no
    // selection.
    slot.typeBox.setSelectedId (indexOf (anotherType (c.type)) + 1, juce::sendNotificationSync);
    slot.typeBox.setSelectedId (indexOf (c.type) + 1, juce::sendNotificationSync);

    // The box must write the chosen index back to the parameter as well as switching the panel.
    EXPECT_EQ ((int) tab.rig.get (Ids::effectSlot (4) + Suffix::type), indexOf (c.type));
    EXPECT_EQ (visibleEffectPanels (slot), expectedPanels (c, slot));
}

TEST_P (FxPanelSwitching, NewTabShowsThePanelOfTheStoredType)
{
    PanelRig rig;
    const auto id = Ids::effectSlot (1) + Suffix::type;
    // The type is stored before the component exists, so the shown panel must come from reading
    // the state at construction, with no change notification to react to.
    rig.set (id, (float) indexOf (GetParam().type));

    FxComponent fx (rig.tree(), rig.matrix);
    auto& slot = fx.seriesRack.slot (1);
    EXPECT_EQ (visibleEffectPanels (slot), expectedPanels (GetParam(), slot));
}

INSTANTIATE_TEST_SUITE_P (FxTab, FxPanelSwitching, ::testing::ValuesIn (typeCases), CaseName());

TEST (FxPanelSwitching, NoneLeavesOnlyTheMixKnobBelowTheTypeBox)
{
    FxTab tab;
    auto& slot = tab.slot (0);
    tab.rig.set (Ids::effectSlot (0) + Suffix::type, (float) indexOf (EffectType::phaser));
    tab.rig.set (Ids::effectSlot (0) + Suffix::type, (float) indexOf (EffectType::none));

    std::vector<juce::Component*> shown;
    for (auto* child : slot.getChildren())
        if (child->isVisible())
            shown.push_back (child);

    // The comparison is order-sensitive, so it also pins the child order: title, box, knob,
    // caption.
    const std::vector<juce::Component*> expected { &slot.titleLabel, &slot.typeBox, &slot.mix.knob, &slot.mix.caption };
    EXPECT_EQ (shown, expected);
}

TEST (FxPanelSwitching, TypeOutsideTheListShowsNoPanel)
{
    FxTab tab;
    auto& slot = tab.slot (0);
    slot.typeBox.setSelectedId (indexOf (EffectType::delay) + 1, juce::sendNotificationSync);

    // Id 0 clears the selection, leaving the box with no type at all.
    slot.typeBox.setSelectedId (0, juce::sendNotificationSync);

    EXPECT_TRUE (visibleEffectPanels (slot).empty());
    // Lookups below 0 or at numChoices and above give null rather than a panel.
    EXPECT_EQ (slot.panelForType (-1), nullptr);
    EXPECT_EQ (slot.panelForType (ParameterChoices::numChoices<EffectType>()), nullptr);
}

TEST (FxSlotPaint, SlotIsAFaintRoundedBox)
{
    FxTab tab;
    auto& slot = tab.slot (0);
    // A cleared ARGB image the size of the slot, filled black so any translucent fill shows as
    // grey.
    juce::Image image (juce::Image::ARGB, slot.getWidth(), slot.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    slot.paintEntireComponent (g, false);

    // The gap between the type box and the panels: white at alpha 0.05 over black. The corner
    // outside the rounding stays black.
    const auto gap = image.getPixelAt (100, 55);
    EXPECT_NEAR (gap.getRed(), 13, 1);
    // Equal red and blue confirm a grey rather than a tint.
    EXPECT_EQ (gap.getRed(), gap.getBlue());
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::black);
}

namespace
{
    struct RepaintCase
    {
        std::string name;
        juce::String routedDestination;
        bool showAuxRack;
        // nullopt leaves slot 0 at its default type; the mix cases do not depend on the type,
        // since the mix knob shows for every type.
        std::optional<EffectType> firstSlotType;
        bool expectRepaint;
    };

    void PrintTo (const RepaintCase& c, std::ostream* os) { *os << c.name; }

    const std::vector<RepaintCase> repaintCases {
        { "NoRoute", {}, false, EffectType::delay, false },
        { "RoutedMixOnShownRack", Ids::effectSlot (0) + Suffix::mix, false, std::nullopt, true },
        { "RoutedMixOnHiddenRack", Ids::auxSlot (0) + Suffix::mix, false, std::nullopt, false },
        { "RoutedMixOnRackShownLater", Ids::auxSlot (0) + Suffix::mix, true, std::nullopt, true },
        { "RoutedKnobOnShownPanel", Ids::effectSlot (0) + Suffix::delayFeedback, false, EffectType::delay, true },
        { "RoutedKnobOnHiddenPanel", Ids::effectSlot (0) + Suffix::delayFeedback, false, EffectType::reverb, false },
    };
}

class FxTabTimers : public ::testing::TestWithParam<RepaintCase> {};

TEST_P (FxTabTimers, OnlyRoutedKnobsOnScreenAskForARepaint)
{
    const auto& c = GetParam();
    FxTab tab;
    // Every existing route is removed first, so only the case's own route can lead to a repaint.
    for (const auto& route : tab.rig.matrix.getRoutes())
        tab.rig.matrix.removeRoute (route.source, route.dest);
    if (c.routedDestination.isNotEmpty())
        tab.rig.matrix.addRoute (lfo1, c.routedDestination, 0.4f);
    // The type is set before the window exists, so the panel is already switched when the timer
    // round runs.
    if (c.firstSlotType)
        tab.rig.set (Ids::effectSlot (0) + Suffix::type, (float) indexOf (*c.firstSlotType));
    if (c.showAuxRack)
        press (tab.fx.auxButton);

    HeadlessWindow window (tab.fx);
    // The count is reset after the window is created, so only repaints from the timer round are
    // counted.
    window.resetRepaintCount();
    runTimerRound (tab.fx);

    EXPECT_EQ (window.getRepaintCount() > 0, c.expectRepaint);
}

INSTANTIATE_TEST_SUITE_P (FxTab, FxTabTimers, ::testing::ValuesIn (repaintCases), CaseName());
