/*
 * Pins the bounds of effects-tab controls at the tab's test size by comparing getBounds, which is
 * relative to each component's parent, with fixed rectangles. The cases go from the left column,
 * through the racks and slots, into each effect panel. A layout change therefore fails at the
 * outermost level it touches as well as below it. Most cases inside a slot use slot 0; the
 * bitcrusher panel comes from slot 5 to cover the wider last column. A separate test shrinks the
 * tab below its left column to check that nothing gets negative space.
 */
#include "FxTab.h"
#include "support/CaseName.h"

#include <functional>

namespace
{
    // One component and the rectangle it must occupy inside its parent.
    struct LayoutCase
    {
        std::string name;
        std::function<juce::Component& (FxTab&)> component;
        // Worked example for the slot columns: the 823-wide rack less 5 at each side is 813, less
        // two 10-pixel gaps is 793, and 793 / 3 rounds down to 264 for the first two, so the third
        // starts at 553 and takes 265.
        juce::Rectangle<int> expected;
    };

    // Prints the case as its name in gtest output.
    void PrintTo (const LayoutCase& c, std::ostream* os) { *os << c.name; }

    using T = FxTab;
    // Inside slot 0, the title and type box span 254 = 264 − 2 × 5. Below y 58, the mix knob takes
    // the right 60 pixels and the panel the other 194, both 124 high, which is 187 less 58 and a
    // 5-pixel bottom margin.
    FxSlotComponent& firstSlot (T& t) { return t.slot (0); }

    // The tab at 923 x 267: racks of 823 x 197, slots of 264 x 187 (the last 265 wide), effect
    // panels of 194 x 124 (195 in the last slot).
    const std::vector<LayoutCase> layoutCases {
        // The left column.
        { "SeriesPower", [] (T& t) -> juce::Component& { return t.fx.seriesPowerButton; }, { 2, 2, 22, 36 } },
        { "SeriesButton", [] (T& t) -> juce::Component& { return t.fx.seriesButton; }, { 28, 2, 70, 36 } },
        { "AuxPower", [] (T& t) -> juce::Component& { return t.fx.auxPowerButton; }, { 2, 42, 22, 36 } },
        { "AuxButton", [] (T& t) -> juce::Component& { return t.fx.auxButton; }, { 28, 42, 70, 36 } },

        // The aux knobs over the racks.
        { "ReceiveKnob", [] (T& t) -> juce::Component& { return t.fx.auxReceive.knob; }, { 105, 5, 60, 40 } },
        { "ReceiveCaption", [] (T& t) -> juce::Component& { return t.fx.auxReceive.caption; }, { 105, 45, 60, 20 } },
        { "ReturnKnob", [] (T& t) -> juce::Component& { return t.fx.auxReturn.knob; }, { 175, 5, 60, 40 } },
        { "ReturnCaption", [] (T& t) -> juce::Component& { return t.fx.auxReturn.caption; }, { 175, 45, 60, 20 } },
        { "SeriesRack", [] (T& t) -> juce::Component& { return t.fx.seriesRack; }, { 100, 70, 823, 197 } },
        { "AuxRack", [] (T& t) -> juce::Component& { return t.fx.auxRack; }, { 100, 70, 823, 197 } },

        // Three columns per rack, the last taking the remainder.
        { "SeriesSlot1", [] (T& t) -> juce::Component& { return t.slot (0); }, { 5, 5, 264, 187 } },
        { "SeriesSlot2", [] (T& t) -> juce::Component& { return t.slot (1); }, { 279, 5, 264, 187 } },
        { "SeriesSlot3", [] (T& t) -> juce::Component& { return t.slot (2); }, { 553, 5, 265, 187 } },
        { "AuxSlot1", [] (T& t) -> juce::Component& { return t.slot (3); }, { 5, 5, 264, 187 } },
        { "AuxSlot3", [] (T& t) -> juce::Component& { return t.slot (5); }, { 553, 5, 265, 187 } },

        // Inside a slot.
        { "SlotTitle", [] (T& t) -> juce::Component& { return firstSlot (t).titleLabel; }, { 5, 5, 254, 20 } },
        { "SlotTypeBox", [] (T& t) -> juce::Component& { return firstSlot (t).typeBox; }, { 5, 25, 254, 28 } },
        { "MixKnob", [] (T& t) -> juce::Component& { return firstSlot (t).mix.knob; }, { 199, 58, 60, 104 } },
        { "MixCaption", [] (T& t) -> juce::Component& { return firstSlot (t).mix.caption; }, { 199, 162, 60, 20 } },
        { "DelayPanel", [] (T& t) -> juce::Component& { return firstSlot (t).delay; }, { 5, 58, 194, 124 } },
        { "ReverbPanel", [] (T& t) -> juce::Component& { return firstSlot (t).reverb; }, { 5, 58, 194, 124 } },
        { "DistortionPanel", [] (T& t) -> juce::Component& { return firstSlot (t).distortion; }, { 5, 58, 194, 124 } },
        { "ChorusPanel", [] (T& t) -> juce::Component& { return firstSlot (t).chorus; }, { 5, 58, 194, 124 } },
        { "PhaserPanel", [] (T& t) -> juce::Component& { return firstSlot (t).phaser; }, { 5, 58, 194, 124 } },
        { "BitcrusherPanel", [] (T& t) -> juce::Component& { return t.slot (5).bitcrusher; }, { 5, 58, 195, 124 } },

        // Delay: four quarter cells above, three fifth cells and the switches below.
        { "DelayTimeLeftKnob", [] (T& t) -> juce::Component& { return firstSlot (t).delay.timeLeft.knob; }, { 5, 5, 46, 37 } },
        { "DelayTimeLeftCaption", [] (T& t) -> juce::Component& { return firstSlot (t).delay.timeLeft.caption; }, { 5, 42, 46, 20 } },
        { "DelayTimeRightKnob", [] (T& t) -> juce::Component& { return firstSlot (t).delay.timeRight.knob; }, { 51, 5, 46, 37 } },
        { "DelayOffsetKnob", [] (T& t) -> juce::Component& { return firstSlot (t).delay.offset.knob; }, { 97, 5, 46, 37 } },
        { "DelayFeedbackKnob", [] (T& t) -> juce::Component& { return firstSlot (t).delay.feedback.knob; }, { 143, 5, 46, 37 } },
        { "DelayVolumeKnob", [] (T& t) -> juce::Component& { return firstSlot (t).delay.volume.knob; }, { 5, 62, 36, 37 } },
        { "DelayVolumeCaption", [] (T& t) -> juce::Component& { return firstSlot (t).delay.volume.caption; }, { 5, 99, 36, 20 } },
        { "DelayHighPassKnob", [] (T& t) -> juce::Component& { return firstSlot (t).delay.highPass.knob; }, { 41, 62, 36, 37 } },
        { "DelayLowPassKnob", [] (T& t) -> juce::Component& { return firstSlot (t).delay.lowPass.knob; }, { 77, 62, 36, 37 } },
        { "DelayPingPong", [] (T& t) -> juce::Component& { return firstSlot (t).delay.pingPongButton; }, { 118, 67, 66, 23 } },
        { "DelayLink", [] (T& t) -> juce::Component& { return firstSlot (t).delay.linkButton; }, { 118, 90, 66, 24 } },

        // Reverb: three quarter cells, the freeze switch centred in the rest.
        { "ReverbSizeKnob", [] (T& t) -> juce::Component& { return firstSlot (t).reverb.size.knob; }, { 10, 10, 43, 84 } },
        { "ReverbSizeCaption", [] (T& t) -> juce::Component& { return firstSlot (t).reverb.size.caption; }, { 10, 94, 43, 20 } },
        { "ReverbDampingKnob", [] (T& t) -> juce::Component& { return firstSlot (t).reverb.damping.knob; }, { 53, 10, 43, 84 } },
        { "ReverbWidthKnob", [] (T& t) -> juce::Component& { return firstSlot (t).reverb.width.knob; }, { 96, 10, 43, 84 } },
        { "ReverbFreeze", [] (T& t) -> juce::Component& { return firstSlot (t).reverb.freezeButton; }, { 144, 47, 35, 30 } },

        // Distortion: the type column, then three knob columns, the last taking the remainder.
        { "DistortionTypeLabel", [] (T& t) -> juce::Component& { return firstSlot (t).distortion.typeLabel; }, { 10, 10, 43, 20 } },
        { "DistortionTypeBox", [] (T& t) -> juce::Component& { return firstSlot (t).distortion.typeBox; }, { 10, 30, 43, 28 } },
        { "DistortionDriveKnob", [] (T& t) -> juce::Component& { return firstSlot (t).distortion.drive.knob; }, { 53, 10, 43, 84 } },
        { "DistortionToneKnob", [] (T& t) -> juce::Component& { return firstSlot (t).distortion.tone.knob; }, { 96, 10, 43, 84 } },
        { "DistortionOutputKnob", [] (T& t) -> juce::Component& { return firstSlot (t).distortion.output.knob; }, { 139, 10, 45, 84 } },
        { "DistortionOutputCaption", [] (T& t) -> juce::Component& { return firstSlot (t).distortion.output.caption; }, { 139, 94, 45, 20 } },

        // Chorus and phaser: four quarter cells, the last taking the remainder.
        { "ChorusRateKnob", [] (T& t) -> juce::Component& { return firstSlot (t).chorus.rate.knob; }, { 10, 10, 43, 84 } },
        { "ChorusDelayKnob", [] (T& t) -> juce::Component& { return firstSlot (t).chorus.delay.knob; }, { 96, 10, 43, 84 } },
        { "ChorusFeedbackKnob", [] (T& t) -> juce::Component& { return firstSlot (t).chorus.feedback.knob; }, { 139, 10, 45, 84 } },
        { "PhaserDepthKnob", [] (T& t) -> juce::Component& { return firstSlot (t).phaser.depth.knob; }, { 53, 10, 43, 84 } },
        { "PhaserFeedbackCaption", [] (T& t) -> juce::Component& { return firstSlot (t).phaser.feedback.caption; }, { 139, 94, 45, 20 } },

        // Bit-crusher: three third cells.
        { "BitsKnob", [] (T& t) -> juce::Component& { return firstSlot (t).bitcrusher.bits.knob; }, { 10, 10, 58, 84 } },
        { "CrushKnob", [] (T& t) -> juce::Component& { return firstSlot (t).bitcrusher.crush.knob; }, { 68, 10, 58, 84 } },
        { "BitOutputKnob", [] (T& t) -> juce::Component& { return firstSlot (t).bitcrusher.output.knob; }, { 126, 10, 58, 84 } },
        { "BitOutputCaption", [] (T& t) -> juce::Component& { return firstSlot (t).bitcrusher.output.caption; }, { 126, 94, 58, 20 } },
    };
}

// Both racks share one rectangle because only one of them is visible at a time; their slots are
// therefore checked at the same positions.
class FxLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P (FxLayout, ComponentSitsInItsRectangle)
{
    // The tab comes laid out at 923 x 267, so no setSize is needed here.
    FxTab tab;
    // Panel cells follow the same division: reverb, chorus and phaser use the 174 pixels left
    // after a 10-pixel inset, so a quarter is 43 and the last cell gets 174 − 3 × 43 = 45, while
    // the bitcrusher's thirds are 58. The delay uses a 5-pixel inset, giving 184, whose quarter is
    // 46.
    EXPECT_EQ (GetParam().component (tab).getBounds(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P (FxTab, FxLayout, ::testing::ValuesIn (layoutCases), CaseName());

// At 60 wide the tab is narrower than the racks' usual x of 100: the rack buttons keep x 28 but
// shrink to 30, ending 2 pixels short of the right edge.
TEST (FxLayoutNarrow, TabNarrowerThanItsLeftColumnGivesTheColumnEverything)
{
    FxTab tab;
    // setSize triggers resized, so the layout is redone at the new size without any other call.
    tab.fx.setSize (60, 120);

    EXPECT_EQ (tab.fx.seriesButton.getBounds(), juce::Rectangle<int> (28, 2, 30, 36));
    EXPECT_EQ (tab.fx.auxButton.getBounds(), juce::Rectangle<int> (28, 42, 30, 36));
    // The racks and aux knobs get empty rectangles rather than negative widths when there is no
    // room left for them.
    EXPECT_TRUE (tab.fx.seriesRack.getBounds().isEmpty());
    EXPECT_TRUE (tab.fx.auxReceive.knob.getBounds().isEmpty());
}
