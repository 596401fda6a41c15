/*
 * Drives OscilloscopeComponent from the harness processor's DisplayTaps: samples are pushed into
 * the taps, takeLatestTrace pulls the newest capture, and the painted image is searched for yellow
 * trace pixels at the expected rows. Timer ticks are run by calling the SharedTimer callback
 * directly. Inside a HeadlessWindow a RepaintCounter then shows that the scope repaints only when
 * the capture changed and only while it is showing.
 */
#include "visualisers/OscilloscopeComponent.h"

#include "support/HeadlessWindow.h"
#include "support/ProcessorHarness.h"
#include "support/RepaintCounter.h"

#include "PaintedImage.h"

#include <gtest/gtest.h>

namespace
{
    // 511 px wide, so sample i of the trace sits at x = i; mid-height is row 100 and a sample of
    // value v sits at 100 - 90 v.
    constexpr int width = 511;
    constexpr int height = 200;

    // A count of zero pushes nothing.
    void push (DisplayTaps& taps, float value, int count)
    {
        for (int i = 0; i < count; ++i)
            taps.pushSample (value);
    }

    // A capture of 100 samples at 0.8 followed by 412 at -0.4: rows 28 and 136.
    void pushStepCapture (DisplayTaps& taps)
    {
        push (taps, -0.5f, 10); // arms the trigger
        push (taps, 0.8f, 100); // fires on the first of these
        push (taps, -0.4f, 412);
    }

    class Scope : public ::testing::Test
    {
    protected:
        Scope() { scope.setBounds (0, 0, width, height); }

        // Calling the callback through the SharedTimer base runs one tick at once, with no message
        // loop or real interval involved.
        void tick() { static_cast<SharedTimer&> (scope).timerCallback(); }

        // Both the first and the last yellow row must lie within 2 rows of y, so a trace at y = 28
        // may span rows 26 to 30 and no more.
        void expectTraceAt (int x, float y)
        {
            const auto rows = PaintedImage::rowsWhere (PaintedImage::of (scope), x, PaintedImage::isYellow);
            ASSERT_FALSE (rows.isEmpty()) << "no trace in column " << x;
            EXPECT_GE ((float) rows.first, y - 2.0f) << "column " << x;
            EXPECT_LE ((float) rows.last, y + 2.0f) << "column " << x;
        }

        ProcessorHarness harness;
        DisplayTaps& taps = harness.processor.taps;
        // Declared after harness, and members are built in declaration order, so the processor
        // exists before the scope is given it.
        OscilloscopeComponent scope { harness.processor };
    };
}

TEST_F (Scope, DrawsTheCaptureAcrossTheFullWidth)
{
    pushStepCapture (taps);
    ASSERT_TRUE (scope.takeLatestTrace());

    expectTraceAt (2, 28.0f);
    expectTraceAt (50, 28.0f);
    expectTraceAt (150, 136.0f);
    expectTraceAt (508, 136.0f);
    // Column 300 lies in the -0.4 part of the capture, so row 28 there must be the exact unlit
    // colour, with no trace left over.
    EXPECT_EQ (PaintedImage::of (scope).getPixelAt (300, 28), juce::Colour (0xff101010));
}

TEST_F (Scope, BeforeAnyCaptureTheTraceIsFlatAtMidHeight)
{
    // With no capture the trace lies at row 100, the level of a zero sample.
    expectTraceAt (10, 100.0f);
    expectTraceAt (400, 100.0f);
}

TEST_F (Scope, SilenceLeavesTheLastCaptureInPlace)
{
    pushStepCapture (taps);
    scope.takeLatestTrace();

    // 5000 zero samples bring no new capture, so takeLatestTrace reports false and the earlier
    // picture stays.
    push (taps, 0.0f, 5000);
    EXPECT_FALSE (scope.takeLatestTrace());
    expectTraceAt (50, 28.0f);
    expectTraceAt (150, 136.0f);
}

TEST_F (Scope, OnScreenItRepaintsOnlyWhenTheCaptureChanged)
{
    HeadlessWindow window;
    window.show (scope, width, height);
    int repaints = 0;
    RepaintCounter::attach (scope, repaints);

    tick();
    // Nothing has been pushed yet.
    EXPECT_EQ (repaints, 0) << "the buffer is still empty";

    push (taps, -0.5f, 10);
    push (taps, 0.8f, 100); // a capture in progress is drawn as it stands
    tick();
    EXPECT_EQ (repaints, 1);
    // A tick with no new samples must not repaint.
    tick();
    EXPECT_EQ (repaints, 1);

    push (taps, -0.4f, 412);
    tick();
    // Completing the capture counts as a change and repaints.
    EXPECT_EQ (repaints, 2);
    expectTraceAt (150, 136.0f);
}

TEST_F (Scope, HiddenItDoesNotRepaintAndCatchesUpWhenShown)
{
    HeadlessWindow window;
    juce::Component tab;
    window.show (tab, width, height);
    tab.addAndMakeVisible (scope);
    // The scope itself stays visible; only its parent is hidden.
    tab.setVisible (false);
    int repaints = 0;
    RepaintCounter::attach (scope, repaints);

    pushStepCapture (taps);
    tick();
    EXPECT_EQ (repaints, 0);

    tab.setVisible (true);
    tick();
    // The first tick after the tab is shown draws the capture that arrived while it was hidden.
    EXPECT_EQ (repaints, 1);
    expectTraceAt (50, 28.0f);
}
