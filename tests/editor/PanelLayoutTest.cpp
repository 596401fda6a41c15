/*
 * Checks that the editor's panels put each child component at fixed pixel bounds when Panels sizes
 * them. Each LayoutCase pairs a name with a lambda that picks one component out of a freshly built
 * Panels, plus the rectangle its getBounds must return. The table drives one parameterised test.
 * Plain tests cover the filter graph area and an oscillator row narrowed below its normal width.
 * Every test builds its own Panels, so no layout state carries over between cases.
 */
#include "Panels.h"

#include <functional>

namespace
{
    // One row of the layout table. The lambda is called on the Panels built inside the test, so
    // the reference it returns is valid only for that test's object.
    struct LayoutCase
    {
        std::string name;
        std::function<juce::Component& (Panels&)> component;
        juce::Rectangle<int> expected;
    };

    // Lets GoogleTest print a case by its name alone rather than trying to print the lambda and
    // rectangle.
    void PrintTo (const LayoutCase& c, std::ostream* os) { *os << c.name; }

    using P = Panels;
    // Oscillator rows are held by pointer, hence the dereference; the cases use indices 0 to 2.
    OscillatorComponent& row (P& p, int index) { return *p.engine1.oscillators[(size_t) index]; }

    // Bounds are relative to each component's parent, so a row's children are checked in the row's
    // own coordinates. Filter panels sit 4 px apart (2 + 125 + 4 = 131) and oscillator rows 6 px
    // apart (11 + 77 + 6 = 94). In a row each 48 px knob is centred in its 80 px column, e.g.
    // coarse caption at 74, knob at 74 + (80 - 48) / 2 = 90.
    const std::vector<LayoutCase> layoutCases {
        // The filter column at 360 x 298.
        { "Filter1", [] (P& p) -> juce::Component& { return p.section.filter1; }, { 2, 2, 356, 125 } },
        { "Filter2", [] (P& p) -> juce::Component& { return p.section.filter2; }, { 2, 131, 356, 125 } },
        { "RoutingCaption", [] (P& p) -> juce::Component& { return p.section.routing.caption; }, { 0, 258, 180, 18 } },
        { "RoutingKnob", [] (P& p) -> juce::Component& { return p.section.routing.knob; }, { 70, 267, 40, 40 } },
        { "AuxSendCaption", [] (P& p) -> juce::Component& { return p.section.auxSend.caption; }, { 180, 258, 180, 18 } },
        { "AuxSendKnob", [] (P& p) -> juce::Component& { return p.section.auxSend.knob; }, { 250, 267, 40, 40 } },

        // One filter panel at 356 x 125.
        { "FilterPower", [] (P& p) -> juce::Component& { return p.section.filter1.powerButton; }, { 8, 4, 22, 22 } },
        { "FilterType", [] (P& p) -> juce::Component& { return p.section.filter1.typeBox; }, { 8, 30, 170, 24 } },
        { "CutoffKnob", [] (P& p) -> juce::Component& { return p.section.filter1.cutoff.knob; }, { 190, 12, 73, 37 } },
        { "CutoffCaption", [] (P& p) -> juce::Component& { return p.section.filter1.cutoff.caption; }, { 190, 49, 73, 9 } },
        { "ResonanceKnob", [] (P& p) -> juce::Component& { return p.section.filter1.resonance.knob; }, { 271, 12, 73, 37 } },
        { "FilterVolumeKnob", [] (P& p) -> juce::Component& { return p.section.filter2.volume.knob; }, { 190, 66, 73, 38 } },
        { "PanKnob", [] (P& p) -> juce::Component& { return p.section.filter2.pan.knob; }, { 271, 66, 73, 38 } },
        { "PanCaption", [] (P& p) -> juce::Component& { return p.section.filter2.pan.caption; }, { 271, 104, 73, 9 } },

        // An engine panel at 923 x 267.
        { "Oscillator1", [] (P& p) -> juce::Component& { return row (p, 0); }, { 86, 11, 641, 77 } },
        { "Oscillator2", [] (P& p) -> juce::Component& { return row (p, 1); }, { 86, 94, 641, 77 } },
        { "Oscillator3", [] (P& p) -> juce::Component& { return row (p, 2); }, { 86, 177, 641, 77 } },
        { "EngineCoarseCaption", [] (P& p) -> juce::Component& { return p.engine1.coarse.caption; }, { 8, 8, 70, 14 } },
        { "EngineCoarseKnob", [] (P& p) -> juce::Component& { return p.engine1.coarse.knob; }, { 19, 31, 48, 48 } },
        { "EngineFineKnob", [] (P& p) -> juce::Component& { return p.engine1.fine.knob; }, { 19, 111, 48, 48 } },
        { "FmGroup", [] (P& p) -> juce::Component& { return p.engine1.fmGroup; }, { 733, 6, 84, 255 } },
        { "FmSourceCaption", [] (P& p) -> juce::Component& { return p.engine1.fmSourceMix.caption; }, { 737, 20, 76, 14 } },
        { "FmSourceKnob", [] (P& p) -> juce::Component& { return p.engine1.fmSourceMix.knob; }, { 753, 55, 44, 44 } },
        { "FmSourceLeftEnd", [] (P& p) -> juce::Component& { return p.engine1.fmSourceLeft; }, { 737, 121, 38, 12 } },
        { "FmSourceRightEnd", [] (P& p) -> juce::Component& { return p.engine1.fmSourceRight; }, { 775, 121, 38, 12 } },
        { "FmEngineKnob", [] (P& p) -> juce::Component& { return p.engine1.fmEngineMix.knob; }, { 753, 169, 44, 44 } },
        { "FmEngineRightEnd", [] (P& p) -> juce::Component& { return p.engine1.fmEngineRight; }, { 775, 235, 38, 12 } },
        { "NoiseColourKnob", [] (P& p) -> juce::Component& { return p.engine1.noiseColour.knob; }, { 816, 53, 48, 48 } },
        { "NoiseVolumeCaption", [] (P& p) -> juce::Component& { return p.engine1.noiseVolume.caption; }, { 815, 133, 50, 14 } },
        { "NoiseVolumeKnob", [] (P& p) -> juce::Component& { return p.engine1.noiseVolume.knob; }, { 816, 179, 48, 48 } },
        { "EngineVolumeKnob", [] (P& p) -> juce::Component& { return p.engine1.volume.knob; }, { 866, 53, 48, 48 } },
        { "FilterMixCaption", [] (P& p) -> juce::Component& { return p.engine1.filterMix.caption; }, { 865, 133, 50, 14 } },

        // An oscillator row at 641 x 77: knob columns 80 px wide.
        { "RowTitle", [] (P& p) -> juce::Component& { return row (p, 0).titleLabel; }, { 4, 4, 70, 69 } },
        { "RowCoarseCaption", [] (P& p) -> juce::Component& { return row (p, 0).coarse.caption; }, { 74, 4, 80, 14 } },
        { "RowCoarseKnob", [] (P& p) -> juce::Component& { return row (p, 0).coarse.knob; }, { 90, 21, 48, 48 } },
        { "RowFineKnob", [] (P& p) -> juce::Component& { return row (p, 0).fine.knob; }, { 170, 21, 48, 48 } },
        { "RowPreview", [] (P& p) -> juce::Component& { return *row (p, 0).preview; }, { 237, 7, 84, 63 } },
        { "RowWaveBox", [] (P& p) -> juce::Component& { return row (p, 0).waveBox; }, { 327, 27, 64, 22 } },
        { "RowWidthCaption", [] (P& p) -> juce::Component& { return row (p, 0).width.caption; }, { 394, 4, 80, 14 } },
        { "RowWidthKnob", [] (P& p) -> juce::Component& { return row (p, 0).width.knob; }, { 410, 21, 48, 48 } },
        { "RowLevelKnob", [] (P& p) -> juce::Component& { return row (p, 0).level.knob; }, { 490, 21, 48, 48 } },
        { "RowFmCaption", [] (P& p) -> juce::Component& { return row (p, 0).fmAmount.caption; }, { 554, 4, 83, 14 } },
        { "RowFmKnob", [] (P& p) -> juce::Component& { return row (p, 0).fmAmount.knob; }, { 571, 21, 48, 48 } },
    };
}

class PanelLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P (PanelLayout, ComponentSitsInItsRectangle)
{
    Panels panels;
    // Calls the case's lambda on this test's own Panels and compares the integer bounds exactly.
    EXPECT_EQ (GetParam().component (panels).getBounds(), GetParam().expected);
}

// CaseName() is passed as the name generator, so each generated test carries its case's name.
INSTANTIATE_TEST_SUITE_P (Panels, PanelLayout, ::testing::ValuesIn (layoutCases), CaseName());

TEST (PanelLayout, FilterGraphFillsTheLeftColumnBelowTheTypeBox)
{
    Panels panels;
    // The float graph area shares the type box's x and width (8, 170). It starts at 60, 6 px under
    // the type box's bottom edge at 30 + 24 = 54, and ends at 117, 8 px above the panel's 125 px
    // bottom.
    EXPECT_EQ (panels.section.filter1.getGraphArea(), juce::Rectangle<float> (8.0f, 60.0f, 170.0f, 57.0f));
}

TEST (PanelLayout, NarrowOscillatorRowKeepsKnobColumnsAtTheirMinimumWidth)
{
    Panels panels;
    auto& narrow = *panels.engine1.oscillators[0];
    // Resizing makes the row lay out again at 300 px wide; the comment's 292 is this width less 8.
    narrow.setSize (300, 77);

    // (292 - 70 - 160) / 5 would give 12 px columns.
    EXPECT_EQ (narrow.coarse.caption.getBounds(), juce::Rectangle<int> (74, 4, 48, 14));
    // With columns held at their 48 px minimum, the second column starts right after the first: 74
    // + 48 = 122.
    EXPECT_EQ (narrow.fine.caption.getBounds(), juce::Rectangle<int> (122, 4, 48, 14));
}
