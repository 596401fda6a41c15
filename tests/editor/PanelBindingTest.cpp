/*
 * Checks that every control on the engine, oscillator and filter panels is bound to its parameter:
 * each knob, each wave and filter-type box and each filter power switch. Case tables reach a
 * control through an accessor applied to a Panels, because each test builds its own Panels and a
 * case cannot hold a reference into it. Knob cases come from member-pointer tables applied to each
 * engine, oscillator and filter, with the parameter ID as the case name. The two-way checks are
 * shared helpers from BindingChecks.h, driven through the Panels' rig.
 */
#include "Panels.h"
#include "BindingChecks.h"

#include "parameters/ParameterChoices.h"

#include <functional>

namespace
{
    namespace Ids = ParameterIds;
    using ParameterChoices::indexOf;

    // knob reaches the LabelledKnob inside a given Panels; caption and valueSuffix are the
    // expected label text and slider text suffix.
    struct KnobCase
    {
        std::string name;
        std::function<LabelledKnob& (Panels&)> knob;
        juce::String parameterId;
        juce::String caption;
        juce::String valueSuffix;
    };

    // gtest prints a parameter through a PrintTo overload found by lookup, so failures show the
    // case name rather than raw bytes.
    void PrintTo (const KnobCase& c, std::ostream* os) { *os << c.name; }

    // A member pointer lets one table row stand for the same knob on every engine, oscillator or
    // filter.
    struct EngineKnob { LabelledKnob EngineComponent::* member; const char* suffix; const char* caption; };
    struct OscillatorKnob { LabelledKnob OscillatorComponent::* member; const char* suffix; const char* caption; };
    struct FilterKnob { LabelledKnob FilterComponent::* member; const char* suffix; const char* caption; const char* valueSuffix; };

    const EngineKnob engineKnobs[] {
        { &EngineComponent::coarse, Ids::EngineSuffix::coarse, "Coarse" },
        { &EngineComponent::fine, Ids::EngineSuffix::fine, "Fine" },
        { &EngineComponent::volume, Ids::EngineSuffix::volume, "Volume" },
        { &EngineComponent::filterMix, Ids::EngineSuffix::filterMix, "Filter Mix" },
        { &EngineComponent::fmSourceMix, Ids::EngineSuffix::fmSourceMix, "FM Src" },
        { &EngineComponent::fmEngineMix, Ids::EngineSuffix::fmEngineMix, "FM X-Eng" },
        { &EngineComponent::noiseColour, Ids::EngineSuffix::noiseColour, "Color" },
        { &EngineComponent::noiseVolume, Ids::EngineSuffix::noiseVolume, "Noise" },
    };

    const OscillatorKnob oscillatorKnobs[] {
        { &OscillatorComponent::width, Ids::OscillatorSuffix::width, "Width" },
        { &OscillatorComponent::level, Ids::OscillatorSuffix::level, "Level" },
        { &OscillatorComponent::coarse, Ids::OscillatorSuffix::coarse, "Coarse" },
        { &OscillatorComponent::fine, Ids::OscillatorSuffix::fine, "Fine" },
        { &OscillatorComponent::fmAmount, Ids::OscillatorSuffix::fmAmount, "FM" },
    };

    // Only the cutoff knob carries a value suffix, " Hz"; the others expect none.
    const FilterKnob filterKnobs[] {
        { &FilterComponent::cutoff, Ids::FilterSuffix::cutoff, "Cutoff", " Hz" },
        { &FilterComponent::resonance, Ids::FilterSuffix::resonance, "Res", "" },
        { &FilterComponent::volume, Ids::FilterSuffix::volume, "Vol", "" },
        { &FilterComponent::pan, Ids::FilterSuffix::pan, "Pan", "" },
    };

    std::vector<KnobCase> knobCases()
    {
        std::vector<KnobCase> cases;
        // The parameter ID serves both as the case name and as the expected parameter; valueSuffix
        // defaults to none.
        auto add = [&cases] (const juce::String& id, std::function<LabelledKnob& (Panels&)> knob,
                             const char* caption, const char* valueSuffix = "")
        {
            cases.push_back ({ id.toStdString(), std::move (knob), id, caption, valueSuffix });
        };

        for (int e = 0; e < Ids::numEngines; ++e)
        {
            // Each lambda captures e and k by value, since it runs long after the loop has ended.
            for (const auto& k : engineKnobs)
                add (Ids::engine (e) + k.suffix, [e, k] (Panels& p) -> LabelledKnob& { return p.engine (e).*k.member; },
                     k.caption);

            // The oscillator rows are held by pointer: unary * binds tighter than .*, so the
            // lambda dereferences row o and then applies the member pointer.
            for (int o = 0; o < Ids::numOscillatorsPerEngine; ++o)
                for (const auto& k : oscillatorKnobs)
                    add (Ids::oscillator (e, o) + k.suffix,
                         [e, o, k] (Panels& p) -> LabelledKnob& { return *p.engine (e).oscillators[(size_t) o].*k.member; },
                         k.caption);
        }

        for (int f = 0; f < Ids::numFilters; ++f)
            for (const auto& k : filterKnobs)
                add (Ids::filter (f) + k.suffix, [f, k] (Panels& p) -> LabelledKnob& { return p.filter (f).*k.member; },
                     k.caption, k.valueSuffix);

        // The routing and aux send knobs exist once on the section, not per engine or filter.
        add (Ids::filterRouting, [] (Panels& p) -> LabelledKnob& { return p.section.routing; }, "Routing");
        add (Ids::auxSend, [] (Panels& p) -> LabelledKnob& { return p.section.auxSend; }, "Aux Send");
        return cases;
    }
}

class KnobBinding : public ::testing::TestWithParam<KnobCase> {};

TEST_P (KnobBinding, KnobAndParameterFollowEachOther)
{
    Panels panels;
    const auto& c = GetParam();
    // Each test builds a new Panels, so nothing carries over from another case.
    expectKnobAndParameterFollowEachOther (c.knob (panels).knob, panels.rig, c.parameterId);
}

TEST_P (KnobBinding, KnobIsARotaryWithItsCaptionAndRoutesToItsParameter)
{
    Panels panels;
    const auto& c = GetParam();
    auto& labelled = c.knob (panels);

    EXPECT_EQ (labelled.knob.getParamId(), c.parameterId);
    EXPECT_EQ (labelled.caption.getText(), c.caption);
    EXPECT_EQ (labelled.caption.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (labelled.knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (labelled.knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (labelled.knob.getTextValueSuffix(), c.valueSuffix);
    EXPECT_TRUE (labelled.knob.isVisible());
    EXPECT_TRUE (labelled.caption.isVisible());
}

INSTANTIATE_TEST_SUITE_P (Panels, KnobBinding, ::testing::ValuesIn (knobCases()), CaseName());

namespace
{
    using Item = ChoiceItem;

    // items pairs each expected item text with the choice index it stands for.
    struct ComboCase
    {
        std::string name;
        std::function<juce::ComboBox& (Panels&)> box;
        juce::String parameterId;
        std::vector<Item> items;
    };

    void PrintTo (const ComboCase& c, std::ostream* os) { *os << c.name; }

    // The wave and filter-type lists are in the order the boxes should show them, each tied to its
    // enum's index.
    std::vector<ComboCase> comboCases()
    {
        using ParameterChoices::FilterType;
        using ParameterChoices::OscillatorWave;

        const std::vector<Item> waves {
            { "Sine", indexOf (OscillatorWave::sine) },
            { "Triangle", indexOf (OscillatorWave::triangle) },
            { "Saw", indexOf (OscillatorWave::saw) },
            { "Inv Saw", indexOf (OscillatorWave::inverseSaw) },
            { "Square", indexOf (OscillatorWave::square) },
        };
        const std::vector<Item> filterTypes {
            { "Lowpass", indexOf (FilterType::lowpass) },
            { "Highpass", indexOf (FilterType::highpass) },
            { "Bandpass", indexOf (FilterType::bandpass) },
        };

        std::vector<ComboCase> cases;
        // One wave box per oscillator of each engine, then one type box per filter.
        for (int e = 0; e < Ids::numEngines; ++e)
            for (int o = 0; o < Ids::numOscillatorsPerEngine; ++o)
            {
                const auto id = Ids::oscillator (e, o) + Ids::OscillatorSuffix::wave;
                cases.push_back ({ id.toStdString(),
                                   [e, o] (Panels& p) -> juce::ComboBox& { return p.engine (e).oscillators[(size_t) o]->waveBox; },
                                   id, waves });
            }

        for (int f = 0; f < Ids::numFilters; ++f)
        {
            const auto id = Ids::filter (f) + Ids::FilterSuffix::type;
            cases.push_back ({ id.toStdString(), [f] (Panels& p) -> juce::ComboBox& { return p.filter (f).typeBox; },
                               id, filterTypes });
        }
        return cases;
    }
}

class ComboBinding : public ::testing::TestWithParam<ComboCase> {};

TEST_P (ComboBinding, ItemsAreTheChoicesInOrderWithIdsFromOne)
{
    Panels panels;
    const auto& c = GetParam();
    expectItemsAreTheChoices (c.box (panels), c.items);
}

TEST_P (ComboBinding, SelectionAndChoiceFollowEachOther)
{
    Panels panels;
    const auto& c = GetParam();
    expectSelectionAndChoiceFollowEachOther (c.box (panels), panels.rig, c.parameterId, c.items);
}

INSTANTIATE_TEST_SUITE_P (Panels, ComboBinding, ::testing::ValuesIn (comboCases()), CaseName());

class FilterPowerBinding : public ::testing::TestWithParam<int> {};

TEST_P (FilterPowerBinding, SwitchAndParameterFollowEachOther)
{
    Panels panels;
    auto& rig = panels.rig;
    const auto id = Ids::filter (GetParam()) + Ids::FilterSuffix::on;
    auto& power = panels.filter (GetParam()).powerButton;

    // Setting false then true means at least one step changes the switch whatever it started at,
    // and likewise for the parameter below.
    for (const bool on : { false, true })
    {
        power.setToggleState (on, juce::sendNotificationSync);
        // The parameter reads as on above 0.5.
        EXPECT_EQ (rig.get (id) > 0.5f, on);
    }
    for (const bool on : { false, true })
    {
        rig.set (id, on ? 1.0f : 0.0f);
        EXPECT_EQ (power.getToggleState(), on);
    }
    // The power switch shows no text.
    EXPECT_TRUE (power.getButtonText().isEmpty());
}

// The range is half-open, so filters 0 to numFilters - 1 are covered.
INSTANTIATE_TEST_SUITE_P (Panels, FilterPowerBinding, ::testing::Range (0, Ids::numFilters));

TEST (LabelledKnob, KnobWithoutParameterStaysUnboundAndLeavesTheTreeAlone)
{
    PanelRig rig;
    // Built on the same tree, the bound knob shows that a known ID does bind, so the other stays
    // unbound only because of its unknown ID.
    LabelledKnob bound (rig.tree(), rig.matrix, Ids::auxSend, "Aux Send");
    LabelledKnob unbound (rig.tree(), rig.matrix, "NOT_A_PARAMETER", "Nothing");
    EXPECT_TRUE (bound.isBound());
    EXPECT_FALSE (unbound.isBound());

    const auto before = rig.get (Ids::auxSend);
    // Moving the unbound knob to its maximum with synchronous notification must leave the aux send
    // parameter as it was.
    unbound.knob.setValue (unbound.knob.getMaximum(), juce::sendNotificationSync);
    EXPECT_EQ (rig.get (Ids::auxSend), before);
}
