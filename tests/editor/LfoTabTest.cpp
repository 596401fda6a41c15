/*
 * Checks the LFO tab's three panels against a ProcessorHarness whose LFOs can be rendered. It
 * covers layout, labels and choices, the swap between rate and division knobs, division names, and
 * the scrolling trace in each panel's graph. Panels are driven without a message loop: tick calls
 * a panel's timer callback directly, snapshot paints it into an offscreen image, and holdLfoHigh
 * renders one audio block so the processor's LFO reads +1. Trace pixels are read at fixed rows
 * derived from the graph area at y 29 to 84, so moving that area moves the rows the pixel tests
 * rely on.
 */
#include "ChildLookup.h"

#include "editor/LfoTabComponent.h"
#include "parameters/ParameterChoices.h"
#include "parameters/PlainValue.h"
#include "support/CaseName.h"
#include "support/HeadlessWindow.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    using ParameterChoices::indexOf;
    using ParameterChoices::LfoSync;
    using ParameterChoices::LfoWave;

    // The trace is cyan; nothing else in the graph comes close.
    bool isTrace (juce::Colour pixel)
    {
        // The thresholds pick out the cyan of the trace: low red with high green and blue.
        return pixel.getRed() < 100 && pixel.getGreen() > 180 && pixel.getBlue() > 180;
    }
}

// The tab at the size the editor gives it, on a processor whose LFOs a test can run.
class LfoTab : public ::testing::Test
{
public:
    // The size the editor gives the tab; every layout number below follows from it.
    LfoTab() { tab.setSize (1288, 236); }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        auto* found = harness.processor.parameters.getParameter (id);
        // Throws on an unknown id, so a mistyped parameter fails the test instead of dereferencing
        // null.
        if (found == nullptr)
            throw std::invalid_argument ("no parameter " + id.toStdString());
        return *found;
    }

    void set (const juce::String& id, float plainValue) { setPlainValue (parameter (id), plainValue); }

    LfoComponent& panel (int index) { return tab.getPanel (index); }

    template <typename T>
    T& control (int index, const juce::String& id) { return findChild<T> (panel (index), id); }

    juce::Image snapshot (int index)
    {
        auto& lfo = panel (index);
        // The image starts cleared to transparent, so pixels the panel does not paint fail
        // isTrace.
        juce::Image image (juce::Image::ARGB, lfo.getWidth(), lfo.getHeight(), true);
        juce::Graphics g (image);
        // Paints the panel and its children straight into the image, with no window needed.
        lfo.paintEntireComponent (g, false);
        return image;
    }

    void tick (int index, int times = 1)
    {
        // Each call advances the panel by one timer tick, as the running timer would.
        for (int i = 0; i < times; ++i)
            panel (index).timerCallback();
    }

    // Runs LFO n as a square wave for one block: it then puts out +1 for half a second.
    void holdLfoHigh (int index)
    {
        set (ParameterIds::lfo (index) + ParameterIds::LfoSuffix::wave, (float) indexOf (LfoWave::square));
        harness.renderBlock();
        // A failing ASSERT here returns only from this helper, not from the calling test.
        ASSERT_EQ (harness.processor.getLfo (index).getOutput(), 1.0f);
    }

    ProcessorHarness harness;
    // Built from the harness's processor, its parameters and its modulation matrix, all
    // constructed before the tab because harness is declared first.
    LfoTabComponent tab { harness.processor.parameters, harness.processor, harness.processor.modMatrix };
};

TEST_F (LfoTab, LaysOutThreeColumns)
{
    // Three 418-wide columns with 9 px at the outer edges and 8 px between them: 9 + 418 + 8 =
    // 435, 435 + 418 + 8 = 861, and 861 + 418 = 1279 leaves 9 of the 1288. The height is 236 minus
    // 9 at top and bottom, which is 218.
    expectLayout (tab, { { "LFO1", { 9, 9, 418, 218 } },
                         { "LFO2", { 435, 9, 418, 218 } },
                         { "LFO3", { 861, 9, 418, 218 } } });
}

TEST_F (LfoTab, LaysOutAPanelInRows)
{
    // Inside a 418-wide panel the title spans 402 from an 8 px inset. The two boxes of each row
    // split the width with a 4 px gap: 10 + 197 = 207, then 211. Five knobs from x 8 reach 410
    // only because the last is 82 wide instead of 80. Each caption sits under its knob at 114 + 42
    // = 156.
    expectLayout (panel (1), { { "titleLabel", { 8, 8, 402, 18 } },
                               { "syncBox", { 10, 90, 197, 18 } },
                               { "waveBox", { 211, 90, 197, 18 } },
                               { "rateKnob", { 8, 114, 80, 42 } },
                               { "rateCaption", { 8, 156, 80, 16 } },
                               { "divisionKnob", { 88, 114, 80, 42 } },
                               { "divisionCaption", { 88, 156, 80, 16 } },
                               { "symmetryKnob", { 168, 114, 80, 42 } },
                               { "symmetryCaption", { 168, 156, 80, 16 } },
                               { "smoothKnob", { 248, 114, 80, 42 } },
                               { "smoothCaption", { 248, 156, 80, 16 } },
                               { "phaseKnob", { 328, 114, 82, 42 } },
                               { "phaseCaption", { 328, 156, 82, 16 } },
                               { "retriggerBox", { 10, 190, 197, 18 } },
                               { "unipolarSwitch", { 211, 190, 197, 18 } } });
    // The graph fills the 55 px between the title and the box row, which is where the pixel tests'
    // rows come from.
    EXPECT_EQ (panel (1).getGraphArea(), juce::Rectangle<float> (8, 29, 402, 55));
}

TEST_F (LfoTab, ShowsTitlesCaptionsAndChoices)
{
    for (int index = 0; index < 3; ++index)
    {
        auto& title = control<juce::Label> (index, "titleLabel");
        EXPECT_EQ (title.getText(), "LFO " + juce::String (index + 1));
        EXPECT_EQ (title.getFont().getHeight(), 14.0f);
        EXPECT_TRUE (title.getFont().isBold());
    }

    const std::pair<const char*, const char*> captions[] = {
        { "rateCaption", "Rate Hz" }, { "divisionCaption", "Division" }, { "symmetryCaption", "Symmetry" },
        { "smoothCaption", "Smooth" }, { "phaseCaption", "Phase" },
    };
    for (const auto& [id, text] : captions)
    {
        // Captions are checked on the third panel only, and the boxes below on the first.
        auto& caption = control<juce::Label> (2, id);
        EXPECT_EQ (caption.getText(), text);
        EXPECT_EQ (caption.getFont().getHeight(), 10.0f) << id;
        EXPECT_FALSE (caption.getFont().isBold()) << id;
    }

    const std::pair<const char*, juce::StringArray> boxes[] = {
        { "syncBox", { "Free (Hz)", "Synced" } },
        { "waveBox", { "Sine", "Triangle", "Saw", "Square", "S&H", "Random" } },
        { "retriggerBox", { "Free Running", "Note Trigger" } },
    };
    for (const auto& [id, items] : boxes)
    {
        auto& box = control<juce::ComboBox> (0, id);
        ASSERT_EQ (box.getNumItems(), items.size()) << id;
        for (int i = 0; i < items.size(); ++i)
        {
            EXPECT_EQ (box.getItemText (i), items[i]) << id;
            // Item ids start at 1, one above the item's index.
            EXPECT_EQ (box.getItemId (i), i + 1) << id;
        }
    }
    EXPECT_EQ (control<juce::ToggleButton> (0, "unipolarSwitch").getButtonText(), "Unipolar");
}

struct SyncSwitchCase
{
    std::string name;
    std::function<void (LfoTab&, bool synced)> switchSync;
};

class LfoTabSync : public LfoTab,
                   public ::testing::WithParamInterface<SyncSwitchCase>
{
public:
    void expectSynced (bool synced)
    {
        // Only one of the rate and division knobs is enabled at a time, and its caption follows
        // it.
        EXPECT_EQ (control<juce::Slider> (1, "rateKnob").isEnabled(), ! synced);
        EXPECT_EQ (control<juce::Label> (1, "rateCaption").isEnabled(), ! synced);
        EXPECT_EQ (control<juce::Slider> (1, "divisionKnob").isEnabled(), synced);
        EXPECT_EQ (control<juce::Label> (1, "divisionCaption").isEnabled(), synced);
    }

    // The other panels keep their free-running rate knobs.
    void expectOthersFree()
    {
        for (int other : { 0, 2 })
        {
            EXPECT_TRUE (control<juce::Slider> (other, "rateKnob").isEnabled());
            EXPECT_FALSE (control<juce::Slider> (other, "divisionKnob").isEnabled());
        }
    }

    void setSync (bool synced)
    {
        // The sync parameter takes the choice index as its plain value.
        set ("LFO2_SYNC", (float) indexOf (synced ? LfoSync::synced : LfoSync::free));
    }
};

TEST_P (LfoTabSync, RateAndDivisionKnobsSwapWithTheSyncSetting)
{
    expectSynced (false);

    GetParam().switchSync (*this, true);
    expectSynced (true);
    expectOthersFree();

    GetParam().switchSync (*this, false);
    expectSynced (false);
}

// Each case switches sync on the second panel a different way: through its combo box, through the
// parameter as a host would, or by loading a preset.
INSTANTIATE_TEST_SUITE_P (Ways, LfoTabSync, ::testing::Values (
    SyncSwitchCase { "FromTheBox", [] (LfoTab& rig, bool synced)
    {
        auto& box = findChild<juce::ComboBox> (rig.tab.getPanel (1), "syncBox");
        box.setSelectedItemIndex (synced ? 1 : 0, juce::sendNotificationSync);
    } },
    SyncSwitchCase { "FromTheHost", [] (LfoTab& rig, bool synced)
    {
        static_cast<LfoTabSync&> (rig).setSync (synced);
    } },
    SyncSwitchCase { "FromAPreset", [] (LfoTab& rig, bool synced)
    {
        auto& self = static_cast<LfoTabSync&> (rig);
        auto& presets = rig.harness.processor.getPresetManager();
        const auto name = synced ? "Synced" : "Free";
        // Saves the wanted setting and then flips the parameter, so only the load can bring the
        // wanted value back.
        self.setSync (synced);
        ASSERT_TRUE (presets.savePreset (name, "Sync"));
        self.setSync (! synced);

        // The saved file sits in the Sync subfolder of the preset folder, named after the preset.
        const auto file = PresetManager::getPresetFolder().getChildFile ("Sync").getChildFile (name + juce::String (".preset"));
        ASSERT_TRUE (presets.loadPreset (file));
        ASSERT_EQ (rig.harness.getParameter ("LFO2_SYNC"), synced ? 1.0f : 0.0f);
    } }), CaseName());

struct DivisionCase
{
    std::string name;
    double value;
    const char* text;
};

class LfoTabDivision : public LfoTab,
                       public ::testing::WithParamInterface<DivisionCase>
{
};

TEST_P (LfoTabDivision, KnobShowsTheDivisionNameOfItsRoundedValue)
{
    EXPECT_EQ (control<juce::Slider> (0, "divisionKnob").getTextFromValue (GetParam().value), GetParam().text);
}

// The knob's text rounds to the nearest index and clamps to the table's ends. 2.5 and 3.49 both
// give index 3, anything past 13 gives index 13's name, and negative values and NaN give index
// 0's.
INSTANTIATE_TEST_SUITE_P (Values, LfoTabDivision, ::testing::Values (
    DivisionCase { "Zero", 0.0, "1/1" },
    DivisionCase { "HalfRoundsUp", 2.5, "1/2T" },
    DivisionCase { "JustBelowAHalf", 3.49, "1/2T" },
    DivisionCase { "Four", 4.0, "1/4" },
    DivisionCase { "Thirteen", 13.0, "1/32" },
    DivisionCase { "AboveTheTable", 13.6, "1/32" },
    DivisionCase { "FarAboveTheTable", 1.0e12, "1/32" },
    DivisionCase { "NegativeHalf", -0.5, "1/1" },
    DivisionCase { "BelowTheTable", -7.0, "1/1" },
    DivisionCase { "NotANumber", std::numeric_limits<double>::quiet_NaN(), "1/1" }), CaseName());

struct BaselineCase
{
    std::string name;
    bool unipolar;
    int traceRow;
    int otherRow;
};

class LfoTabBaseline : public LfoTab,
                       public ::testing::WithParamInterface<BaselineCase>
{
};

// An LFO resting at 0, with the graph at y 29 to 84: level 0 of a unipolar trace lies 7.5 % of
// the graph height above its bottom (y 79.9), a bipolar 0 at mid-height (y 56.5).
TEST_P (LfoTabBaseline, RestingOutputDrawsAFlatTraceAtTheZeroLevel)
{
    // Only the second panel's polarity changes; ten ticks let the panel pick up the change before
    // it is painted.
    set ("LFO2_UNIPOLAR", GetParam().unipolar ? 1.0f : 0.0f);
    tick (1, 10);

    const auto image = snapshot (1);
    // The columns span the graph from just inside its left edge at x 8 to just inside its right
    // edge at x 410.
    for (int x : { 12, 100, 200, 300, 405 })
    {
        EXPECT_TRUE (isTrace (image.getPixelAt (x, GetParam().traceRow))) << x;
        // The row of the other polarity's zero must stay clear, so the trace is drawn at one level
        // only.
        EXPECT_FALSE (isTrace (image.getPixelAt (x, GetParam().otherRow))) << x;
    }
}

INSTANTIATE_TEST_SUITE_P (Polarity, LfoTabBaseline, ::testing::Values (
    BaselineCase { "Unipolar", true, 79, 56 },
    BaselineCase { "Bipolar", false, 56, 79 }), CaseName());

TEST_F (LfoTab, NewValuesScrollInFromTheRightOfAFlatTrace)
{
    const auto levelOneRow = 33; // y 33.1: 7.5 % of the graph height below its top
    const auto midRow = 56;

    // Before anything is rendered, the third panel's trace lies flat at the bipolar zero.
    auto image = snapshot (2);
    EXPECT_TRUE (isTrace (image.getPixelAt (400, midRow)));
    EXPECT_FALSE (isTrace (image.getPixelAt (400, levelOneRow)));

    holdLfoHigh (2);
    // Twenty ticks feed in twenty +1 samples; these show at the right edge while older zeros still
    // show at the left.
    tick (2, 20);

    image = snapshot (2);
    EXPECT_TRUE (isTrace (image.getPixelAt (20, midRow)));
    EXPECT_FALSE (isTrace (image.getPixelAt (20, levelOneRow)));
    EXPECT_TRUE (isTrace (image.getPixelAt (400, levelOneRow)));
    EXPECT_FALSE (isTrace (image.getPixelAt (400, midRow)));
}

TEST_F (LfoTab, RepaintsOnlyAShownTraceThatChanged)
{
    // The window lets repaint requests be counted.
    HeadlessWindow window (tab);
    // Reports whether one tick of the given panel asked for a repaint.
    auto ticksRepaint = [&] (int index)
    {
        window.resetRepaintCount();
        tick (index);
        return window.getRepaintCount() > 0;
    };

    EXPECT_FALSE (ticksRepaint (0)) << "a flat trace of zeros got another zero";

    // Switching the third panel to unipolar moves its zero line, so the next tick repaints and the
    // one after it does not.
    set ("LFO3_UNIPOLAR", 1.0f);
    EXPECT_TRUE (ticksRepaint (2)) << "the zero level moved";
    EXPECT_FALSE (ticksRepaint (2)) << "nothing new";

    holdLfoHigh (0);
    // While the window is minimised, a tick requests no repaint even though the first panel holds
    // a new value; after restoring, the next tick repaints to show it.
    window.setMinimisedState (true);
    EXPECT_FALSE (ticksRepaint (0)) << "hidden";
    window.setMinimisedState (false);
    EXPECT_TRUE (ticksRepaint (0)) << "a new value on screen";
}

TEST_F (LfoTab, FullHistoryOfOneValueStopsRepainting)
{
    HeadlessWindow window (tab);
    holdLfoHigh (1);
    // historySize - 1 ticks of +1 leave one older zero in the history. The next tick pushes it out
    // and repaints, after which every sample is +1 and a further tick changes nothing.
    tick (1, LfoComponent::historySize - 1);

    window.resetRepaintCount();
    tick (1);
    EXPECT_GT (window.getRepaintCount(), 0) << "the last zero scrolled out";

    window.resetRepaintCount();
    tick (1);
    EXPECT_EQ (window.getRepaintCount(), 0);
}
