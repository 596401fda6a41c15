/*
 * Parameterised tests that check each control of the effects tab against the parameter it is bound
 * to. Each case table is built once: knobCases crosses the slot-independent list slotKnobs with
 * every effect slot and adds the two aux knobs, and toggleCases and comboCases do the same for
 * switches and choice boxes. A case stores an accessor rather than a control, and each test runs
 * it against its own fresh FxTab. As a result, no control state or parameter value passes from one
 * case to the next. The shared expect helpers do the two-way follow checks, and the tests here add
 * caption, style and item checks.
 */
#include "FxTab.h"
#include "BindingChecks.h"
#include "support/CaseName.h"

#include "parameters/ParameterChoices.h"

#include <functional>

namespace
{
    namespace Ids = ParameterIds;
    namespace Suffix = ParameterIds::EffectSuffix;
    using ParameterChoices::indexOf;

    // A knob and its caption, whichever kind of knob it is.
    struct KnobParts
    {
        // References into the tab's own components, valid only while the FxTab that produced them
        // lives; each test keeps its tab in scope for as long as it uses them.
        juce::Slider& knob;
        juce::Label& caption;
    };

    // Works for any KnobWithCaption instantiation, so plain and modulatable knobs both reduce to
    // their juce::Slider base and their caption.
    template <typename Knob>
    KnobParts partsOf (KnobWithCaption<Knob>& knob)
    {
        return { knob.knob, knob.caption };
    }

    // One knob to check: the accessor finds it in a fresh tab, and the remaining fields are the
    // expected binding id, caption text and knob kind.
    struct KnobCase
    {
        std::string name;
        std::function<KnobParts (FxTab&)> knob;
        juce::String parameterId;
        juce::String caption;
        // True means the knob must be a ModulatableSlider carrying parameterId; false means it
        // must not be one.
        bool modulatable;
    };

    // Lets gtest print a case as its name rather than as the raw bytes of the struct.
    void PrintTo (const KnobCase& c, std::ostream* os) { *os << c.name; }

    // A knob of one slot, by the panel it sits on.
    struct SlotKnob
    {
        // Slot-relative, so one row describes the same knob in every slot; the suffix is appended
        // to each slot's prefix to form the full id.
        std::function<KnobParts (FxSlotComponent&)> knob;
        const char* suffix;
        const char* caption;
        bool modulatable;
    };

    // Composes two member pointers into an accessor: slot.*panel.*knob groups left to right, so it
    // picks the panel member of the slot and then the knob member of that panel, for example delay
    // and then timeLeft.
    template <typename Panel, typename Knob>
    std::function<KnobParts (FxSlotComponent&)> knobOn (Panel FxSlotComponent::* panel, Knob Panel::* knob)
    {
        return [panel, knob] (FxSlotComponent& slot) { return partsOf (slot.*panel.*knob); };
    }

    // Twenty-five rows: the mix knob plus each effect knob. Delay, reverb and distortion knobs are
    // marked modulatable, while chorus, phaser and bitcrusher knobs are not.
    const std::vector<SlotKnob> slotKnobs {
        { [] (FxSlotComponent& s) { return partsOf (s.mix); }, Suffix::mix, "Mix", true },
        { knobOn (&FxSlotComponent::delay, &DelayUI::timeLeft), Suffix::delayTimeLeft, "Time L", true },
        { knobOn (&FxSlotComponent::delay, &DelayUI::timeRight), Suffix::delayTimeRight, "Time R", true },
        { knobOn (&FxSlotComponent::delay, &DelayUI::offset), Suffix::delayOffset, "Offset", true },
        { knobOn (&FxSlotComponent::delay, &DelayUI::feedback), Suffix::delayFeedback, "Feedback", true },
        { knobOn (&FxSlotComponent::delay, &DelayUI::volume), Suffix::delayVolume, "Volume", true },
        { knobOn (&FxSlotComponent::delay, &DelayUI::highPass), Suffix::delayHighPass, "HP", true },
        { knobOn (&FxSlotComponent::delay, &DelayUI::lowPass), Suffix::delayLowPass, "LP", true },
        { knobOn (&FxSlotComponent::reverb, &ReverbUI::size), Suffix::reverbSize, "Size", true },
        { knobOn (&FxSlotComponent::reverb, &ReverbUI::damping), Suffix::reverbDamping, "Damp", true },
        { knobOn (&FxSlotComponent::reverb, &ReverbUI::width), Suffix::reverbWidth, "Width", true },
        { knobOn (&FxSlotComponent::distortion, &DistortionUI::drive), Suffix::distortionDrive, "Drive", true },
        { knobOn (&FxSlotComponent::distortion, &DistortionUI::tone), Suffix::distortionTone, "Tone", true },
        { knobOn (&FxSlotComponent::distortion, &DistortionUI::output), Suffix::distortionOutput, "Output", true },
        { knobOn (&FxSlotComponent::chorus, &ChorusUI::rate), Suffix::chorusRate, "Rate", false },
        { knobOn (&FxSlotComponent::chorus, &ChorusUI::depth), Suffix::chorusDepth, "Depth", false },
        { knobOn (&FxSlotComponent::chorus, &ChorusUI::delay), Suffix::chorusDelay, "Delay", false },
        { knobOn (&FxSlotComponent::chorus, &ChorusUI::feedback), Suffix::chorusFeedback, "Feedback", false },
        { knobOn (&FxSlotComponent::phaser, &PhaserUI::rate), Suffix::phaserRate, "Rate", false },
        { knobOn (&FxSlotComponent::phaser, &PhaserUI::depth), Suffix::phaserDepth, "Depth", false },
        { knobOn (&FxSlotComponent::phaser, &PhaserUI::frequency), Suffix::phaserFrequency, "Freq", false },
        { knobOn (&FxSlotComponent::phaser, &PhaserUI::feedback), Suffix::phaserFeedback, "Feedback", false },
        { knobOn (&FxSlotComponent::bitcrusher, &BitcrusherUI::bits), Suffix::bitDepth, "Bits", false },
        { knobOn (&FxSlotComponent::bitcrusher, &BitcrusherUI::crush), Suffix::bitDownsample, "Crush", false },
        { knobOn (&FxSlotComponent::bitcrusher, &BitcrusherUI::output), Suffix::bitOutput, "Output", false },
    };

    // Yields 2 + numEffectSlots × 25 cases, the two aux knobs first.
    std::vector<KnobCase> knobCases()
    {
        std::vector<KnobCase> cases {
            { Ids::auxReceive, [] (FxTab& t) { return partsOf (t.fx.auxReceive); }, Ids::auxReceive, "Receive", false },
            { Ids::auxReturn, [] (FxTab& t) { return partsOf (t.fx.auxReturn); }, Ids::auxReturn, "Return", false },
        };

        for (int s = 0; s < Ids::numEffectSlots; ++s)
            for (const auto& k : slotKnobs)
            {
                // Slot prefix plus suffix gives the full parameter id, which also serves as the
                // case name.
                const auto id = Ids::effectSlot (s) + k.suffix;
                // s and the slot accessor are captured by value, because the loop variable and k
                // are gone by the time gtest runs the case.
                cases.push_back ({ id.toStdString(), [s, knob = k.knob] (FxTab& t) { return knob (t.slot (s)); },
                                   id, k.caption, k.modulatable });
            }
        return cases;
    }
}

class FxKnobBinding : public ::testing::TestWithParam<KnobCase> {};

TEST_P (FxKnobBinding, KnobAndParameterFollowEachOther)
{
    // A new tab per case, so no value set by an earlier case carries over.
    FxTab tab;
    const auto& c = GetParam();
    expectKnobAndParameterFollowEachOther (c.knob (tab).knob, tab.rig, c.parameterId);
}

TEST_P (FxKnobBinding, KnobIsARotaryWithItsCaptionOfTheRightKind)
{
    FxTab tab;
    const auto& c = GetParam();
    auto parts = c.knob (tab);

    // Caption text, centring, a 12-point plain font, a rotary drag style and no text box must hold
    // for every knob alike.
    EXPECT_EQ (parts.caption.getText(), c.caption);
    EXPECT_EQ (parts.caption.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (parts.caption.getFont(), juce::Font (12.0f, juce::Font::plain));
    EXPECT_EQ (parts.knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (parts.knob.getTextBoxPosition(), juce::Slider::NoTextBox);

    // Only the effects that read modulated values offer routes, the delay's all seven knobs.
    auto* modulatable = dynamic_cast<ModulatableSlider*> (&parts.knob);
    // ASSERT stops the case here, so a knob of the wrong kind is reported once rather than
    // followed by an id check.
    ASSERT_EQ (modulatable != nullptr, c.modulatable);
    if (modulatable != nullptr)
    {
        // A modulatable knob must carry the same full id the binding uses.
        EXPECT_EQ (modulatable->getParamId(), c.parameterId);
    }
}

INSTANTIATE_TEST_SUITE_P (FxTab, FxKnobBinding, ::testing::ValuesIn (knobCases()), CaseName());

namespace
{
    struct ToggleCase
    {
        std::string name;
        std::function<juce::ToggleButton& (FxTab&)> toggle;
        juce::String parameterId;
        juce::String text;
    };

    void PrintTo (const ToggleCase& c, std::ostream* os) { *os << c.name; }

    std::vector<ToggleCase> toggleCases()
    {
        // The two power switches sit on the tab itself rather than in a slot, so their ids carry
        // no slot prefix, and they show no text.
        std::vector<ToggleCase> cases {
            { Ids::fxSeriesOn, [] (FxTab& t) -> juce::ToggleButton& { return t.fx.seriesPowerButton; }, Ids::fxSeriesOn, "" },
            { Ids::fxAuxOn, [] (FxTab& t) -> juce::ToggleButton& { return t.fx.auxPowerButton; }, Ids::fxAuxOn, "" },
        };

        // Three switches per slot, the delay's two and the reverb's freeze; like slotKnobs, they
        // are crossed with every slot below.
        struct SlotToggle
        {
            std::function<juce::ToggleButton& (FxSlotComponent&)> toggle;
            const char* suffix;
            const char* text;
        };
        const SlotToggle slotToggles[] {
            { [] (FxSlotComponent& s) -> juce::ToggleButton& { return s.delay.pingPongButton; }, Suffix::delayPingPong, "Ping Pong" },
            { [] (FxSlotComponent& s) -> juce::ToggleButton& { return s.delay.linkButton; }, Suffix::delayLink, "Link L/R" },
            { [] (FxSlotComponent& s) -> juce::ToggleButton& { return s.reverb.freezeButton; }, Suffix::reverbFreeze, "Freeze" },
        };

        for (int s = 0; s < Ids::numEffectSlots; ++s)
            for (const auto& k : slotToggles)
            {
                const auto id = Ids::effectSlot (s) + k.suffix;
                // The slot index and accessor are captured by value for the same reason as in
                // knobCases.
                cases.push_back ({ id.toStdString(),
                                   [s, toggle = k.toggle] (FxTab& t) -> juce::ToggleButton& { return toggle (t.slot (s)); },
                                   id, k.text });
            }
        return cases;
    }
}

class FxToggleBinding : public ::testing::TestWithParam<ToggleCase> {};

TEST_P (FxToggleBinding, SwitchAndParameterFollowEachOther)
{
    FxTab tab;
    auto& rig = tab.rig;
    const auto& c = GetParam();
    auto& toggle = c.toggle (tab);

    EXPECT_EQ (toggle.getButtonText(), c.text);

    // Both orders, so that every step is a change whatever the default.
    for (const bool on : { true, false, true })
    {
        // Synchronous notification, so the parameter has been written back before the next line
        // reads it.
        toggle.setToggleState (on, juce::sendNotificationSync);
        // The parameter counts as on above 0.5, so the check does not depend on the exact float
        // stored for true.
        EXPECT_EQ (rig.get (c.parameterId) > 0.5f, on);
    }
    for (const bool on : { false, true, false })
    {
        // Setting the rig from outside, as a host would, must move the switch; 1 and 0 stand for
        // on and off.
        rig.set (c.parameterId, on ? 1.0f : 0.0f);
        EXPECT_EQ (toggle.getToggleState(), on);
    }
}

INSTANTIATE_TEST_SUITE_P (FxTab, FxToggleBinding, ::testing::ValuesIn (toggleCases()), CaseName());

namespace
{
    using Item = ChoiceItem;

    // items lists each choice's text and parameter index, in the order the box must show them.
    struct ComboCase
    {
        std::string name;
        std::function<juce::ComboBox& (FxTab&)> box;
        juce::String parameterId;
        std::vector<Item> items;
    };

    void PrintTo (const ComboCase& c, std::ostream* os) { *os << c.name; }

    std::vector<ComboCase> comboCases()
    {
        using ParameterChoices::DistortionType;
        using ParameterChoices::EffectType;

        // Texts paired with indices from ParameterChoices; the box item id for each is its index
        // plus one, as the test names and the switching tests use.
        const std::vector<Item> effectTypes {
            { "None", indexOf (EffectType::none) },         { "Delay", indexOf (EffectType::delay) },
            { "Reverb", indexOf (EffectType::reverb) },     { "Distortion", indexOf (EffectType::distortion) },
            { "Chorus", indexOf (EffectType::chorus) },     { "Phaser", indexOf (EffectType::phaser) },
            { "Bitcrusher", indexOf (EffectType::bitcrusher) },
        };
        const std::vector<Item> distortionTypes {
            { "Tanh", indexOf (DistortionType::tanh) },
            { "Atan", indexOf (DistortionType::atan) },
            { "Hard Clip", indexOf (DistortionType::hardClip) },
            { "Foldback", indexOf (DistortionType::foldback) },
        };

        std::vector<ComboCase> cases;
        for (int s = 0; s < Ids::numEffectSlots; ++s)
        {
            // Two boxes per slot: the slot's effect type box and the curve box inside its
            // distortion panel.
            const auto typeId = Ids::effectSlot (s) + Suffix::type;
            cases.push_back ({ typeId.toStdString(), [s] (FxTab& t) -> juce::ComboBox& { return t.slot (s).typeBox; },
                               typeId, effectTypes });

            const auto curveId = Ids::effectSlot (s) + Suffix::distortionType;
            cases.push_back ({ curveId.toStdString(),
                               [s] (FxTab& t) -> juce::ComboBox& { return t.slot (s).distortion.typeBox; },
                               curveId, distortionTypes });
        }
        return cases;
    }
}

class FxComboBinding : public ::testing::TestWithParam<ComboCase> {};

TEST_P (FxComboBinding, ItemsAreTheChoicesInOrderWithIdsFromOne)
{
    FxTab tab;
    const auto& c = GetParam();
    // One fresh tab per test, so the selection test starts from the box's initial state.
    expectItemsAreTheChoices (c.box (tab), c.items);
}

TEST_P (FxComboBinding, SelectionAndChoiceFollowEachOther)
{
    FxTab tab;
    const auto& c = GetParam();
    // The rig passed here is the tab's own, the one its controls are bound to.
    expectSelectionAndChoiceFollowEachOther (c.box (tab), tab.rig, c.parameterId, c.items);
}

INSTANTIATE_TEST_SUITE_P (FxTab, FxComboBinding, ::testing::ValuesIn (comboCases()), CaseName());
