/*
 * Tests what a waveform preview paints and when it repaints, using a display bound to two plain
 * parameters in a parameter tree: wave and width. Each test writes the parameters with set(),
 * calls tick() so the display picks them up, and then reads the painted image column by column for
 * cyan curve pixels. The curve cases compare one column with a row derived from the wave's shape.
 * The other tests cover the frame colours, the flat line shown before the first tick, and which
 * ticks cause a repaint, both on screen and while hidden.
 */
#include "visualisers/WaveformDisplay.h"

#include "support/CaseName.h"
#include "support/HeadlessWindow.h"
#include "support/ParameterAccess.h"
#include "support/ParameterTreeHost.h"
#include "support/RepaintCounter.h"

#include "PaintedImage.h"

#include <gtest/gtest.h>

namespace
{
    constexpr int previewWidth = 200;
    constexpr int previewHeight = 100; // the curve spans rows 10 (+1) to 90 (-1)

    // Plain values of the wave choice as set() writes them; the display reports the chosen wave as
    // an integer, so triangle reads back as 1.
    constexpr float sine = 0.0f, triangle = 1.0f, saw = 2.0f, inverseSaw = 3.0f, square = 4.0f;

    class WaveformPreview : public ::testing::Test
    {
    protected:
        WaveformPreview()
        {
            display.setBounds (0, 0, previewWidth, previewHeight);
        }

        void set (float wave, float width)
        {
            setPlainParameter (host.parameters, "E1_O2_WAVE", wave);
            setPlainParameter (host.parameters, "E1_O2_WIDTH", width);
        }

        // Calls the timer callback through the SharedTimer base, so each test decides exactly when
        // the display reads the parameters.
        void tick() { static_cast<SharedTimer&> (display).timerCallback(); }

        ParameterTreeHost host;
        WaveformDisplay display { host.parameters, "E1_O2_WAVE", "E1_O2_WIDTH" };
    };

    // Where the curve must cross one column: pixel column x holds the segment from x to x + 1.
    struct CurvePoint
    {
        const char* name;
        float wave;
        float width;
        int x;
        float y;
    };

    std::ostream& operator<< (std::ostream& os, const CurvePoint& p) { return os << p.name; }

    class WaveformCurve : public WaveformPreview, public ::testing::WithParamInterface<CurvePoint> {};
}

TEST_P (WaveformCurve, PassesThroughTheDecisivePoint)
{
    const auto& p = GetParam();
    set (p.wave, p.width);
    tick();

    const auto image = PaintedImage::of (display);
    const auto rows = PaintedImage::rowsWhere (image, p.x, PaintedImage::isCyan);

    ASSERT_FALSE (rows.isEmpty()) << "no curve in column " << p.x;
    // The whole cyan run in the column must lie within 2.5 rows of y. Rows follow 90 - 80 x the
    // wave's level at the column's start: the narrow triangle at column 100 is half a cycle in,
    // 0.5 / 0.975 = 0.513 of the way up its rise, so it sits at 90 - 41 = 49.
    EXPECT_GE ((float) rows.first, p.y - 2.5f);
    EXPECT_LE ((float) rows.last, p.y + 2.5f);
}

INSTANTIATE_TEST_SUITE_P (
    Waves, WaveformCurve,
    ::testing::Values (
        // At width 0.975 the triangle peaks at 97.5 % of the cycle, not in the middle, and falls
        // back within the last 2.5 %.
        CurvePoint { "TriangleNarrowStartsAtTheBottom", triangle, 0.975f, 0, 90.0f },
        CurvePoint { "TriangleNarrowIsStillRisingMidCycle", triangle, 0.975f, 100, 49.0f },
        CurvePoint { "TriangleNarrowIsNearItsPeakNearTheEnd", triangle, 0.975f, 192, 11.2f },
        CurvePoint { "TriangleHalfPeaksMidCycle", triangle, 0.5f, 99, 10.8f },
        CurvePoint { "TriangleHalfIsBackToZeroAtThreeQuarters", triangle, 0.5f, 150, 50.0f },
        CurvePoint { "SquareNarrowHighBeforeItsEdge", square, 0.975f, 190, 10.0f },
        CurvePoint { "SquareNarrowLowAfterItsEdge", square, 0.975f, 197, 90.0f },
        CurvePoint { "SquareHalfHighInTheFirstHalf", square, 0.5f, 90, 10.0f },
        CurvePoint { "SquareHalfLowInTheSecondHalf", square, 0.5f, 110, 90.0f },
        CurvePoint { "SineCrest", sine, 0.5f, 50, 10.0f },
        CurvePoint { "SineMidCycle", sine, 0.5f, 100, 50.5f },
        CurvePoint { "SineTrough", sine, 0.5f, 150, 90.0f },
        CurvePoint { "SawStartsLow", saw, 0.5f, 0, 90.0f },
        CurvePoint { "SawEndsHigh", saw, 0.5f, 190, 14.0f },
        CurvePoint { "InvSawStartsHigh", inverseSaw, 0.5f, 10, 14.0f },
        CurvePoint { "InvSawEndsLow", inverseSaw, 0.5f, 190, 86.0f }),
    CaseName());

TEST_F (WaveformPreview, BeforeTheFirstTickTheLineIsFlatAtMidHeight)
{
    set (square, 0.5f);
    const auto image = PaintedImage::of (display);

    // Columns 0 and 199 hold the grey frame, so only inner columns are probed; the square set
    // above must not show before any tick.
    for (int x : { 1, 50, 100, 150, 198 })
    {
        const auto rows = PaintedImage::rowsWhere (image, x, PaintedImage::isCyan);
        ASSERT_FALSE (rows.isEmpty()) << "column " << x;
        EXPECT_GE (rows.first, 48) << "column " << x;
        EXPECT_LE (rows.last, 51) << "column " << x;
    }
}

TEST_F (WaveformPreview, BodyIsBlackInsideAGreyFrame)
{
    set (sine, 0.5f);
    tick();
    const auto image = PaintedImage::of (display);

    // At rows 30 and 70 the first and last columns are frame grey, while the body inside is black.
    EXPECT_EQ (image.getPixelAt (0, 30), juce::Colour (0xff555555));
    EXPECT_EQ (image.getPixelAt (previewWidth - 1, 70), juce::Colour (0xff555555));
    EXPECT_EQ (image.getPixelAt (100, 20), juce::Colour (0xff000000)); // sine is at mid-height here
}

TEST_F (WaveformPreview, WidthAloneTriggersARepaintEvenWhereItChangesNothing)
{
    HeadlessWindow window;
    window.show (display, previewWidth, previewHeight);
    int repaints = 0;
    RepaintCounter::attach (display, repaints);

    for (float wave : { sine, saw, inverseSaw })
    {
        set (wave, 0.5f);
        tick();
        const auto before = PaintedImage::of (display);
        repaints = 0;

        set (wave, 0.8f);
        tick();
        EXPECT_EQ (repaints, 1) << "wave " << wave;
        EXPECT_EQ (display.getShownWidth(), 0.8f);

        const auto after = PaintedImage::of (display);
        // Sampling every seventh column and every third row shows the picture unchanged: for these
        // three waves a new width only changes the shown width, yet it still costs exactly one
        // repaint.
        for (int x = 0; x < previewWidth; x += 7)
            for (int y = 0; y < previewHeight; y += 3)
                ASSERT_EQ (after.getPixelAt (x, y), before.getPixelAt (x, y)) << "wave " << wave << " at " << x << ", " << y;
    }
}

TEST_F (WaveformPreview, OnScreenItRepaintsOnlyWhenAValueChanged)
{
    HeadlessWindow window;
    window.show (display, previewWidth, previewHeight);
    int repaints = 0;
    RepaintCounter::attach (display, repaints);

    tick(); // the first tick always differs from the initial flat line
    EXPECT_EQ (repaints, 1);

    // Ticks that bring no new value must not repaint.
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ (repaints, 1);

    set (triangle, 0.5f);
    tick();
    EXPECT_EQ (repaints, 2);
    EXPECT_EQ (display.getShownWave(), 1);
}

TEST_F (WaveformPreview, HiddenItDoesNotRepaintButShowsTheCurrentWaveWhenShownAgain)
{
    HeadlessWindow window;
    juce::Component tab;
    window.show (tab, previewWidth, previewHeight);
    tab.addAndMakeVisible (display);
    tick();

    int repaints = 0;
    RepaintCounter::attach (display, repaints);
    tab.setVisible (false);
    ASSERT_FALSE (display.isShowing());

    // While the tab is hidden, this tick brings new values but must not repaint.
    set (square, 0.975f);
    tick();
    EXPECT_EQ (repaints, 0);

    // Showing the tab again paints the square set while it was hidden, so column 190 lies in the
    // high part before the edge at column 195 (97.5 % of 200).
    tab.setVisible (true);
    const auto image = PaintedImage::of (display);
    const auto rows = PaintedImage::rowsWhere (image, 190, PaintedImage::isCyan);
    ASSERT_FALSE (rows.isEmpty());
    EXPECT_LE (rows.last, 12); // the square's high part, not the old flat line
}
