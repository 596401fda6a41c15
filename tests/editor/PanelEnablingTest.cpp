/*
 * Checks which panel controls are enabled: an oscillator's width knob and caption follow its wave,
 * enabled only for triangle and square, whether the wave comes from the parameter, the wave box or
 * the value stored when the row is built. It also checks that only the last oscillator's FM knob
 * is disabled, the oscillator title style, the engine FM blend end labels and group box stacking,
 * and that switching a filter off greys its controls but not its captions or switch. Filter
 * greying is read only after ticking that filter's timer by hand through runTimer.
 */
#include "Panels.h"

#include "parameters/ParameterChoices.h"

namespace
{
    namespace Ids = ParameterIds;
    using ParameterChoices::OscillatorWave;
    using ParameterChoices::indexOf;

    // A filter component passes as a SharedTimer here; calling timerCallback directly applies its
    // state without waiting for a real timer.
    void runTimer (SharedTimer& timer) { timer.timerCallback(); }

    struct WaveCase
    {
        std::string name;
        OscillatorWave wave;
        bool widthEnabled;
    };

    void PrintTo (const WaveCase& c, std::ostream* os) { *os << c.name; }

    // Width is expected enabled only for triangle and square.
    const std::vector<WaveCase> waveCases {
        { "Sine", OscillatorWave::sine, false },
        { "Triangle", OscillatorWave::triangle, true },
        { "Saw", OscillatorWave::saw, false },
        { "InvSaw", OscillatorWave::inverseSaw, false },
        { "Square", OscillatorWave::square, true },
    };

    // A wave whose width enabling is the opposite of the case's, to start from.
    OscillatorWave opposite (const WaveCase& c) { return c.widthEnabled ? OscillatorWave::saw : OscillatorWave::triangle; }
}

class WidthByWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P (WidthByWave, FollowsTheWaveParameter)
{
    Panels panels;
    const auto& c = GetParam();

    // Every oscillator of every engine is driven through its wave parameter.
    for (int e = 0; e < Ids::numEngines; ++e)
        for (int o = 0; o < Ids::numOscillatorsPerEngine; ++o)
        {
            const auto id = Ids::oscillator (e, o) + Ids::OscillatorSuffix::wave;
            auto& row = *panels.engine (e).oscillators[(size_t) o];

            // Starting from the opposite wave lets the ASSERT prove the state really flips on the
            // next set, rather than already matching.
            panels.rig.set (id, (float) indexOf (opposite (c)));
            ASSERT_EQ (row.width.knob.isEnabled(), ! c.widthEnabled) << id;

            panels.rig.set (id, (float) indexOf (c.wave));
            EXPECT_EQ (row.width.knob.isEnabled(), c.widthEnabled) << id;
            EXPECT_EQ (row.width.caption.isEnabled(), c.widthEnabled) << id;
        }
}

TEST_P (WidthByWave, FollowsTheWaveBox)
{
    Panels panels;
    const auto& c = GetParam();
    // One row, oscillator index 1 of engine 2, is driven through its box with synchronous
    // notification.
    auto& row = *panels.engine2.oscillators[1];

    row.waveBox.setSelectedItemIndex (indexOf (opposite (c)), juce::sendNotificationSync);
    ASSERT_EQ (row.width.knob.isEnabled(), ! c.widthEnabled);

    row.waveBox.setSelectedItemIndex (indexOf (c.wave), juce::sendNotificationSync);
    EXPECT_EQ (row.width.knob.isEnabled(), c.widthEnabled);
    EXPECT_EQ (row.width.caption.isEnabled(), c.widthEnabled);
}

INSTANTIATE_TEST_SUITE_P (Panels, WidthByWave, ::testing::ValuesIn (waveCases), CaseName());

TEST (OscillatorRows, WidthStartsEnabledWhenTheStoredWaveUsesIt)
{
    PanelRig rig;
    const auto prefix = Ids::oscillator (1, 0);
    // The wave is stored before the row is built, so the row must read it at construction; a sine
    // row on the same prefix then starts disabled.
    rig.set (prefix + Ids::OscillatorSuffix::wave, (float) indexOf (OscillatorWave::square));

    OscillatorComponent row (rig.tree(), prefix, "Oscillator 1", rig.matrix);
    EXPECT_TRUE (row.width.knob.isEnabled());

    rig.set (prefix + Ids::OscillatorSuffix::wave, (float) indexOf (OscillatorWave::sine));
    OscillatorComponent sineRow (rig.tree(), prefix, "Oscillator 1", rig.matrix);
    EXPECT_FALSE (sineRow.width.knob.isEnabled());
}

TEST (OscillatorRows, OnlyTheThirdOscillatorHasItsFmKnobDisabled)
{
    Panels panels;
    for (int e = 0; e < Ids::numEngines; ++e)
        for (int o = 0; o < Ids::numOscillatorsPerEngine; ++o)
        {
            auto& row = *panels.engine (e).oscillators[(size_t) o];
            // Only the last oscillator of an engine has takesFm false.
            const bool takesFm = o != Ids::numOscillatorsPerEngine - 1;

            // Whatever the wave: the FM knob does not follow it.
            for (const auto wave : { OscillatorWave::sine, OscillatorWave::square })
            {
                // Sine and square give opposite width states, so the FM knob staying the same
                // shows it ignores the wave.
                panels.rig.set (Ids::oscillator (e, o) + Ids::OscillatorSuffix::wave, (float) indexOf (wave));
                EXPECT_EQ (row.fmAmount.knob.isEnabled(), takesFm) << Ids::oscillator (e, o);
                EXPECT_EQ (row.fmAmount.caption.isEnabled(), takesFm) << Ids::oscillator (e, o);
            }
        }
}

TEST (OscillatorRows, TitleIsCyanBoldAndNumbered)
{
    Panels panels;
    for (int o = 0; o < Ids::numOscillatorsPerEngine; ++o)
    {
        const auto& title = panels.engine2.oscillators[(size_t) o]->titleLabel;
        EXPECT_EQ (title.getText(), "Oscillator " + juce::String (o + 1));
        EXPECT_EQ (title.findColour (juce::Label::textColourId), juce::Colour (0xff00ffff));
        EXPECT_TRUE (title.getFont().isBold());
        EXPECT_FLOAT_EQ (title.getFont().getHeight(), 16.0f);
    }
}

TEST (EnginePanel, BlendKnobEndsNameTheirSources)
{
    Panels panels;
    struct Expected { int engine; const char* otherEngine; };
    // Each engine's right cross-engine label names the other engine.
    for (const auto& expected : { Expected { 0, "Eng 2" }, Expected { 1, "Eng 1" } })
    {
        auto& engine = panels.engine (expected.engine);
        EXPECT_EQ (engine.fmSourceLeft.getText(), "Noise");
        EXPECT_EQ (engine.fmSourceRight.getText(), "Osc 3");
        EXPECT_EQ (engine.fmEngineLeft.getText(), "Local");
        EXPECT_EQ (engine.fmEngineRight.getText(), expected.otherEngine);
        EXPECT_EQ (engine.fmSourceLeft.getJustificationType(), juce::Justification::centredLeft);
        EXPECT_EQ (engine.fmEngineRight.getJustificationType(), juce::Justification::centredRight);
        EXPECT_EQ (engine.fmGroup.getText(), "FM");
    }
}

TEST (EnginePanel, FmKnobsLieAboveTheirGroupBox)
{
    Panels panels;
    auto& engine = panels.engine1;
    // Children are painted in index order, so the group box must come before both FM knobs to lie
    // beneath them.
    const auto groupIndex = engine.getIndexOfChildComponent (&engine.fmGroup);
    EXPECT_LT (groupIndex, engine.getIndexOfChildComponent (&engine.fmSourceMix.knob));
    EXPECT_LT (groupIndex, engine.getIndexOfChildComponent (&engine.fmEngineMix.knob));
}

class FilterPower : public ::testing::TestWithParam<int> {};

TEST_P (FilterPower, SwitchingOffGreysTheControlsButNotTheCaptionsOrTheSwitch)
{
    Panels panels;
    auto& filter = panels.filter (GetParam());
    const auto onId = Ids::filter (GetParam()) + Ids::FilterSuffix::on;

    // Off, on, off checks both greying and ungreying; the enabled state is read only after the
    // filter's timer has run.
    for (const bool on : { false, true, false })
    {
        panels.rig.set (onId, on ? 1.0f : 0.0f);
        runTimer (filter);

        EXPECT_EQ (filter.typeBox.isEnabled(), on);
        for (auto* knob : { &filter.cutoff, &filter.resonance, &filter.volume, &filter.pan })
        {
            EXPECT_EQ (knob->knob.isEnabled(), on) << knob->caption.getText();
            EXPECT_TRUE (knob->caption.isEnabled()) << knob->caption.getText();
        }
        EXPECT_TRUE (filter.powerButton.isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P (Panels, FilterPower, ::testing::Range (0, Ids::numFilters));

TEST (FilterPower, OnlyItsOwnFilterGreys)
{
    Panels panels;
    // The two filters are set opposite ways and both ticked, so a filter that followed the other's
    // switch would fail.
    panels.rig.set (Ids::filter (0) + Ids::FilterSuffix::on, 0.0f);
    panels.rig.set (Ids::filter (1) + Ids::FilterSuffix::on, 1.0f);
    runTimer (panels.section.filter1);
    runTimer (panels.section.filter2);

    EXPECT_FALSE (panels.section.filter1.cutoff.knob.isEnabled());
    EXPECT_TRUE (panels.section.filter2.cutoff.knob.isEnabled());
}
