/*
 * Tests the interactive envelope graph against a processor's envelope parameters: which handle a
 * press picks, what normalised values a drag writes, how a collapsed graph ignores drags, what the
 * picture shows (including the playhead dot) and when the graph asks to repaint. Each test starts
 * from the EnvelopeGraph fixture. The fixture sets the parameters, sizes the display and runs one
 * timer tick, since the display takes in parameter and playhead changes only on a tick. Mouse
 * events are built by hand and passed straight to the display's handlers.
 */
#include "visualisers/InteractiveEnvelopeDisplay.h"

#include "support/CaseName.h"
#include "support/HeadlessWindow.h"
#include "support/ParameterAccess.h"
#include "support/ProcessorHarness.h"
#include "support/RepaintCounter.h"

#include "PaintedImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// The fixture's graph is 320 x 170: inner area 300 x 150 from (10, 10), 100 px per segment.
// Attack, decay and release sit at normalised 0.5 and sustain at 0.6, so the outline runs
// (10, 160) -> attack (60, 10) -> decay (110, 70) -> release (160, 160).
namespace
{
    constexpr int width = 320;
    constexpr int height = 170;
    using Display = InteractiveEnvelopeDisplay;

    // Builds an event at (x, y) with no modifier keys or buttons, the press also at (x, y), one
    // click and no drag. The component is both the event's and the originating component, so no
    // window or hit test is involved.
    juce::MouseEvent mouseAt (juce::Component& component, float x, float y)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), { x, y }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &component, &component, now, { x, y }, now, 1, false };
    }

    // Owns a processor harness and an envelope display bound to its parameter tree. After
    // construction the outline and handles sit at the positions in the note above.
    class EnvelopeGraph : public ::testing::Test
    {
    protected:
        // The prefix picks which envelope the display edits, ENV by default. The tick at the end
        // makes the display take in the settings before any test presses or paints.
        explicit EnvelopeGraph (const juce::String& prefix = "ENV") : envelopePrefix (prefix)
        {
            for (const char* suffix : { "_A", "_D", "_R" })
                setNormalised (suffix, 0.5f);
            setNormalised ("_S", 0.6f);
            display.setBounds (0, 0, width, height);
            tick();
        }

        // Dereferences without a check, so the prefix plus suffix must name an existing parameter.
        juce::RangedAudioParameter& parameter (const juce::String& suffix)
        {
            return *harness.processor.parameters.getParameter (envelopePrefix + suffix);
        }

        // Works in normalised 0..1 values; shown() reads the raw value in the parameter's own
        // units instead.
        void setNormalised (const juce::String& suffix, float value) { parameter (suffix).setValueNotifyingHost (value); }
        float normalised (const juce::String& suffix) { return parameter (suffix).getValue(); }

        // Runs the display's callback by hand through its SharedTimer base, so a test decides
        // exactly when the display looks at parameters and playhead.
        void tick() { static_cast<SharedTimer&> (display).timerCallback(); }
        // A press defaults to y = 80; handle choice depends on x alone, as the
        // BelowDecayOnlyXCounts case shows.
        void press (float x, float y = 80.0f) { display.mouseDown (mouseAt (display, x, y)); }
        void drag (float x, float y) { display.mouseDrag (mouseAt (display, x, y)); }

        // Writes the stage and seconds the display reads as the playhead. In the cases below,
        // stage 1 is a held note, 2 a released one and 0 idle.
        void setPlayhead (int stage, float seconds)
        {
            harness.processor.envDisplayStage.store (stage);
            harness.processor.envDisplaySeconds.store (seconds);
        }

        // The raw value as a reader of the tree sees it, in seconds for the times, so playhead
        // positions can be built from it.
        float shown (const juce::String& suffix)
        {
            return rawParameter (harness.processor.parameters, envelopePrefix + suffix);
        }

        // Declared before the display, which is built from it. Members initialise in declaration
        // order, so moving it below the display would hand over a string not yet constructed.
        const juce::String envelopePrefix;
        ProcessorHarness harness;
        Display display { envelopePrefix, harness.processor.parameters };
    };

    // The playhead dot is a cyan disc of diameter 10 inside a white disc of diameter 14: the ring
    // between them, 6 px from the centre, is white all round.
    bool dotIsAt (const juce::Image& image, juce::Point<float> centre)
    {
        // The centre pixel must be cyan, so a plain white handle at that point fails at once.
        if (! PaintedImage::isCyan (image.getPixelAt (juce::roundToInt (centre.x), juce::roundToInt (centre.y))))
            return false;

        int whiteSamples = 0;
        constexpr int samples = 16;
        for (int i = 0; i < samples; ++i)
        {
            const float angle = juce::MathConstants<float>::twoPi * (float) i / (float) samples;
            // Points 6 px out fall in the white ring between radius 5 and 7; flooring turns them
            // into whole pixel coordinates.
            const auto x = (int) std::floor (centre.x + 6.0f * std::cos (angle));
            const auto y = (int) std::floor (centre.y + 6.0f * std::sin (angle));
            if (PaintedImage::isWhite (image.getPixelAt (x, y)))
                ++whiteSamples;
        }
        // Up to 4 misses of 16 leave room for antialiasing at the ring's edges and for a line
        // drawn across it.
        return whiteSamples >= 12;
    }
}

//==============================================================================
// Choosing a handle.

struct PressCase
{
    const char* name;
    // Decay and release are set before the press; 0 shrinks that segment to nothing, so two
    // handles share a position.
    float decayNormalised;
    float releaseNormalised;
    float x;
    float y;
    // One of the display's handle constants, compared with getSelectedHandle().
    int expected;
};

std::ostream& operator<< (std::ostream& os, const PressCase& c) { return os << c.name; }

class HandleChoice : public EnvelopeGraph, public ::testing::WithParamInterface<PressCase> {};

TEST_P (HandleChoice, GoesToTheHorizontallyNearestWithTiesToRelease)
{
    const auto& c = GetParam();
    setNormalised ("_D", c.decayNormalised);
    setNormalised ("_R", c.releaseNormalised);
    // The tick moves the display's handles to the new values before the press looks for the
    // nearest one.
    tick();

    press (c.x, c.y);
    EXPECT_EQ (display.getSelectedHandle(), c.expected);
}

// Distance counts in x only. At (90, 10) the attack handle at x 60 is 30 px away and the decay
// handle at x 110 only 20, so decay wins although the press is level with attack. With release 0,
// the release handle sits at x 110, so x 80 is 20 px from attack and 30 from the others.
INSTANTIATE_TEST_SUITE_P (
    Presses, HandleChoice,
    ::testing::Values (
        PressCase { "OnAttack", 0.5f, 0.5f, 60.0f, 10.0f, Display::attackHandle },
        PressCase { "LeftOfEverything", 0.5f, 0.5f, 0.0f, 160.0f, Display::attackHandle },
        PressCase { "OnDecay", 0.5f, 0.5f, 110.0f, 70.0f, Display::decayHandle },
        PressCase { "BelowDecayOnlyXCounts", 0.5f, 0.5f, 112.0f, 160.0f, Display::decayHandle },
        PressCase { "AboveAttackNearerDecay", 0.5f, 0.5f, 90.0f, 10.0f, Display::decayHandle },
        PressCase { "OnRelease", 0.5f, 0.5f, 160.0f, 160.0f, Display::releaseHandle },
        PressCase { "RightOfEverything", 0.5f, 0.5f, 300.0f, 10.0f, Display::releaseHandle },
        // Decay at its minimum puts the decay handle on the attack handle; release at its minimum
        // puts the release handle on the decay handle. Equal distances go to the release handle.
        PressCase { "OnCoincidingAttackAndDecay", 0.0f, 0.5f, 60.0f, 10.0f, Display::releaseHandle },
        PressCase { "LeftOfCoincidingAttackAndDecay", 0.0f, 0.5f, 20.0f, 10.0f, Display::releaseHandle },
        PressCase { "OnCoincidingDecayAndRelease", 0.5f, 0.0f, 110.0f, 70.0f, Display::releaseHandle },
        PressCase { "NearerAttackThanCoincidingDecayAndRelease", 0.5f, 0.0f, 80.0f, 70.0f, Display::attackHandle }),
    CaseName());

//==============================================================================
// Dragging a handle.

struct DragCase
{
    const char* name;
    const char* prefix;
    float pressX;
    float dragX;
    float dragY;
    const char* changed;
    float expected;
    // Set only when a drag writes two parameters, decay and sustain; null means one parameter
    // changes.
    const char* secondChanged = nullptr;
    float secondExpected = 0.0f;
};

std::ostream& operator<< (std::ostream& os, const DragCase& c) { return os << c.name; }

class HandleDrag : public EnvelopeGraph, public ::testing::WithParamInterface<DragCase>
{
protected:
    // GetParam already works in the constructor, so the base fixture is built with the case's
    // envelope prefix before its parameters are set.
    HandleDrag() : EnvelopeGraph (GetParam().prefix) {}
};

TEST_P (HandleDrag, WritesClampedNormalisedValues)
{
    const auto& c = GetParam();
    press (c.pressX);
    drag (c.dragX, c.dragY);

    EXPECT_NEAR (normalised (c.changed), c.expected, 1.0e-3f);
    if (c.secondChanged != nullptr)
    {
        EXPECT_NEAR (normalised (c.secondChanged), c.secondExpected, 1.0e-3f);
    }

    // Each parameter the case does not name must keep its fixture value: 0.6 for sustain, 0.5 for
    // the rest.
    for (const char* suffix : { "_A", "_D", "_S", "_R" })
    {
        const juce::String s (suffix);
        if (s != c.changed && (c.secondChanged == nullptr || s != c.secondChanged))
        {
            EXPECT_NEAR (normalised (s), s == "_S" ? 0.6f : 0.5f, 1.0e-3f) << suffix << " must not move";
        }
    }
}

// Attack is (x - 10) / 100, so x 35 gives 0.25 and x 110 or more clamps to 1. Decay is (x - 60) /
// 100, from the attack handle, so x 85 gives 0.25. Sustain is 1 - (y - 10) / 150, so y 40 gives
// 0.8 and y 160 gives 0. Release is (x - 110) / 100, from the decay handle, so x 135 gives 0.25.
INSTANTIATE_TEST_SUITE_P (
    Drags, HandleDrag,
    ::testing::Values (
        // Attack: 100 px from the margin is the whole range.
        DragCase { "AttackToAThirdIsMaximum", "ENV", 60.0f, 110.0f, 50.0f, "_A", 1.0f },
        DragCase { "AttackFurtherRightStaysMaximum", "ENV", 60.0f, 290.0f, 50.0f, "_A", 1.0f },
        DragCase { "AttackLeftOfTheMarginIsMinimum", "ENV", 60.0f, 2.0f, 50.0f, "_A", 0.0f },
        DragCase { "AttackToAQuarter", "ENV", 60.0f, 35.0f, 150.0f, "_A", 0.25f },
        // Decay is measured from the attack handle (x = 60); sustain from the top of the inner area.
        DragCase { "DecayAndSustain", "ENV", 110.0f, 85.0f, 40.0f, "_D", 0.25f, "_S", 0.8f },
        DragCase { "DecayAndSustainClampedLow", "ENV", 110.0f, 20.0f, 200.0f, "_D", 0.0f, "_S", 0.0f },
        DragCase { "DecayAndSustainClampedHigh", "ENV", 110.0f, 300.0f, -30.0f, "_D", 1.0f, "_S", 1.0f },
        // Release is measured from the decay handle (x = 110).
        DragCase { "ReleaseToAQuarter", "ENV", 160.0f, 135.0f, 0.0f, "_R", 0.25f },
        DragCase { "ReleaseFarRightIsMaximum", "ENV", 160.0f, 319.0f, 0.0f, "_R", 1.0f },
        DragCase { "ReleaseLeftOfDecayIsMinimum", "ENV", 160.0f, 100.0f, 0.0f, "_R", 0.0f },
        // The modulation envelopes' graphs write their own parameters.
        DragCase { "ModEnvelope1Attack", "MODENV1", 60.0f, 85.0f, 50.0f, "_A", 0.75f },
        DragCase { "ModEnvelope2DecayAndSustain", "MODENV2", 110.0f, 110.0f, 160.0f, "_D", 0.5f, "_S", 0.0f }),
    CaseName());

TEST_F (EnvelopeGraph, DragWithoutAPressChangesNothing)
{
    // With no press first, no handle is selected, so this drag must write nothing.
    drag (200.0f, 20.0f);
    for (const char* suffix : { "_A", "_D", "_R" })
        EXPECT_NEAR (normalised (suffix), 0.5f, 1.0e-3f) << suffix;
    EXPECT_NEAR (normalised ("_S"), 0.6f, 1.0e-3f);
}

// A size the graph shrinks to after a press at pressX has already picked attack, decay or release.
struct CollapsedCase
{
    const char* name;
    int width;
    int height;
    float pressX;
};

std::ostream& operator<< (std::ostream& os, const CollapsedCase& c) { return os << c.name; }

class CollapsedGraph : public EnvelopeGraph, public ::testing::WithParamInterface<CollapsedCase> {};

TEST_P (CollapsedGraph, IgnoresDragsInsteadOfWritingNaN)
{
    const auto& c = GetParam();
    press (c.pressX); // chosen at full size, then the layout collapses the graph
    // The margins take 10 px on each side, so widths 20, 15 and 0 or heights 20 and 8 leave an
    // inner area of zero or less.
    display.setSize (c.width, c.height);

    // Read after the resize, so only the drags that follow can account for a change.
    std::array<float, 4> before {};
    const std::array<const char*, 4> suffixes { "_A", "_D", "_S", "_R" };
    for (size_t i = 0; i < suffixes.size(); ++i)
        before[i] = shown (suffixes[i]);

    // Drags both inside and left of the margin, so neither a zero nor a negative offset from the
    // edge gets through.
    for (float x : { 10.0f, 5.0f, 12.0f })
        drag (x, 10.0f);

    for (size_t i = 0; i < suffixes.size(); ++i)
    {
        // NaN is unequal even to itself, so this check names a NaN outright instead of leaving it
        // to show up as a plain mismatch.
        EXPECT_FALSE (std::isnan (shown (suffixes[i]))) << suffixes[i];
        EXPECT_EQ (shown (suffixes[i]), before[i]) << suffixes[i];
    }
}

INSTANTIATE_TEST_SUITE_P (
    Sizes, CollapsedGraph,
    ::testing::Values (CollapsedCase { "NoInnerWidthAttack", 20, 170, 60.0f },
                       CollapsedCase { "NoInnerWidthDecay", 15, 170, 110.0f },
                       CollapsedCase { "NoInnerWidthRelease", 0, 170, 160.0f },
                       CollapsedCase { "NoInnerHeightDecay", 320, 20, 110.0f },
                       CollapsedCase { "NoInnerHeightAttack", 320, 8, 60.0f }),
    CaseName());

//==============================================================================
// Drawing.

TEST_F (EnvelopeGraph, OutlineAndHandlesFollowADragAtTheNextTick)
{
    // The fixture's picture: handles white at their corners, segments cyan at their midpoints, and
    // fixed colours for the graph's fill and the left margin.
    auto image = PaintedImage::of (display);
    EXPECT_TRUE (PaintedImage::isWhite (image.getPixelAt (60, 10)));
    EXPECT_TRUE (PaintedImage::isWhite (image.getPixelAt (110, 70)));
    EXPECT_TRUE (PaintedImage::isWhite (image.getPixelAt (160, 160)));
    EXPECT_TRUE (PaintedImage::isCyan (image.getPixelAt (35, 85))) << "on the attack segment";
    EXPECT_TRUE (PaintedImage::isCyan (image.getPixelAt (135, 115))) << "on the release segment";
    EXPECT_EQ (image.getPixelAt (250, 40), juce::Colour (0xff151515));
    EXPECT_EQ (image.getPixelAt (0, 40), juce::Colour (0xff555555));

    press (110.0f);
    drag (135.0f, 130.0f); // decay 0.75, sustain 0.2
    // The drag writes the parameters at once, but the picture keeps the old handle until the next
    // tick.
    EXPECT_TRUE (PaintedImage::isWhite (PaintedImage::of (display).getPixelAt (110, 70))) << "before the tick";

    tick();
    image = PaintedImage::of (display);
    // Decay 0.75 puts the handle at x 60 + 75 = 135, and sustain 0.2 puts it at y 10 + 150 x 0.8 =
    // 130.
    EXPECT_TRUE (PaintedImage::isWhite (image.getPixelAt (135, 130)));
    EXPECT_FALSE (PaintedImage::isWhite (image.getPixelAt (110, 70)));
    // Release is still 0.5, so its handle stays 50 px right of the moved decay handle: x 135 + 50
    // = 185 on the bottom line.
    EXPECT_TRUE (PaintedImage::isWhite (image.getPixelAt (185, 160))) << "release follows the decay handle";
}

struct PlayheadCase
{
    const char* name;
    // Stage as the processor publishes it: 1 held, 2 released, 0 idle, 3 unknown.
    int stage;
    // Seconds since the note started (or was released): fractions of the shown times plus extra.
    float attacks;
    float decays;
    float releases;
    float extraSeconds;
    // The expected centre of the dot, or none when no dot should be drawn.
    std::optional<juce::Point<float>> expected;
};

std::ostream& operator<< (std::ostream& os, const PlayheadCase& c) { return os << c.name; }

class PlayheadDot : public EnvelopeGraph, public ::testing::WithParamInterface<PlayheadCase> {};

TEST_P (PlayheadDot, SitsWhereTheSoundingNoteIsAlongTheOutline)
{
    const auto& c = GetParam();
    // The seconds come from the raw times. Halfway through the decay is the whole attack plus half
    // the decay, which puts the dot midway between (60, 10) and (110, 70), at (85, 40).
    setPlayhead (c.stage, c.attacks * shown ("_A") + c.decays * shown ("_D") + c.releases * shown ("_R") + c.extraSeconds);
    tick();

    const auto image = PaintedImage::of (display);
    // The midpoints of the three segments, the three handles and the start of the outline.
    const std::initializer_list<juce::Point<float>> candidates { { 35.0f, 85.0f }, { 85.0f, 40.0f }, { 110.0f, 70.0f },
                                                                 { 135.0f, 115.0f }, { 160.0f, 160.0f }, { 10.0f, 160.0f } };
    // Each candidate is checked, so the dot must appear at the expected point and at no other
    // listed one, and at none of them when idle.
    for (auto point : candidates)
        EXPECT_EQ (dotIsAt (image, point), c.expected == point) << "at " << point.toString();
}

INSTANTIATE_TEST_SUITE_P (
    Stages, PlayheadDot,
    ::testing::Values (
        PlayheadCase { "HeldHalfwayThroughTheAttack", 1, 0.5f, 0.0f, 0.0f, 0.0f, juce::Point<float> (35.0f, 85.0f) },
        PlayheadCase { "HeldHalfwayThroughTheDecay", 1, 1.0f, 0.5f, 0.0f, 0.0f, juce::Point<float> (85.0f, 40.0f) },
        PlayheadCase { "HeldPastTheDecayRestsOnTheDecayHandle", 1, 1.0f, 1.0f, 0.0f, 30.0f, juce::Point<float> (110.0f, 70.0f) },
        PlayheadCase { "ReleasedHalfway", 2, 0.0f, 0.0f, 0.5f, 0.0f, juce::Point<float> (135.0f, 115.0f) },
        PlayheadCase { "ReleasedPastTheEndStopsThere", 2, 0.0f, 0.0f, 1.0f, 30.0f, juce::Point<float> (160.0f, 160.0f) },
        PlayheadCase { "UnknownStageSitsAtTheStart", 3, 0.0f, 0.0f, 0.0f, 0.2f, juce::Point<float> (10.0f, 160.0f) },
        PlayheadCase { "IdleShowsNoDot", 0, 0.5f, 0.0f, 0.0f, 0.0f, std::nullopt }),
    CaseName());

//==============================================================================
// Repainting.

class EnvelopeRepaints : public EnvelopeGraph
{
protected:
    EnvelopeRepaints()
    {
        // Showing the display in the window makes it report itself as showing. The counter is
        // attached afterwards and starts from zero.
        window.show (display, width, height);
        RepaintCounter::attach (display, repaints);
    }

    HeadlessWindow window;
    int repaints = 0;
};

TEST_F (EnvelopeRepaints, IdleAndUnchangedItDoesNotRepaint)
{
    for (int i = 0; i < 5; ++i)
        tick();
    // Five ticks with nothing changed ask for no repaint; one changed parameter then asks for
    // exactly one.
    EXPECT_EQ (repaints, 0);

    setNormalised ("_R", 0.7f);
    tick();
    EXPECT_EQ (repaints, 1);
}

TEST_F (EnvelopeRepaints, TheDotRepaintsWhileItMovesAndOnceWhenItGoes)
{
    setPlayhead (1, 0.1f);
    tick();
    setPlayhead (1, 0.2f);
    tick();
    // Each tick that finds the dot at a new point along the attack asks for one repaint.
    EXPECT_EQ (repaints, 2) << "moving along the attack";

    repaints = 0;
    // By the expected count, 20, 21 and 22 s all rest on the decay handle, so only the first of
    // these ticks moves the dot.
    setPlayhead (1, 20.0f);
    tick();
    setPlayhead (1, 21.0f);
    tick();
    setPlayhead (1, 22.0f);
    tick();
    EXPECT_EQ (repaints, 1) << "resting on the decay handle";

    repaints = 0;
    setPlayhead (0, 0.0f);
    tick();
    // The second tick finds the dot already gone and asks for nothing more.
    tick();
    EXPECT_EQ (repaints, 1) << "the note ended: the dot is taken away once";
    EXPECT_FALSE (dotIsAt (PaintedImage::of (display), { 110.0f, 70.0f }));
}

TEST_F (EnvelopeRepaints, AdrOnlyRepaintsWithAnUnchangedPicture)
{
    const auto before = PaintedImage::of (display);
    // Changing _ADR asks for one repaint, while every pixel checked on a 5 px grid stays as it
    // was.
    parameter ("_ADR").setValueNotifyingHost (1.0f);
    tick();
    EXPECT_EQ (repaints, 1);

    const auto after = PaintedImage::of (display);
    for (int x = 0; x < width; x += 5)
        for (int y = 0; y < height; y += 5)
            ASSERT_EQ (after.getPixelAt (x, y), before.getPixelAt (x, y)) << x << ", " << y;
}

TEST_F (EnvelopeRepaints, HiddenItDoesNotRepaintButShowsTheCurrentStateWhenShownAgain)
{
    // The display moves into a hidden parent. Its own visible flag stays set, so the counter would
    // still hear of any repaint it asked for.
    juce::Component tab;
    window.show (tab, width, height);
    tab.addAndMakeVisible (display);
    tab.setVisible (false);
    repaints = 0;

    setNormalised ("_D", 0.75f);
    setPlayhead (1, 30.0f);
    tick();
    EXPECT_EQ (repaints, 0);

    // The tick while hidden took in the changes without repainting. Shown again, the picture has
    // decay 0.75 moving the handle to x 135, with the held note's dot resting on it at sustain
    // height 70.
    tab.setVisible (true);
    const auto image = PaintedImage::of (display);
    EXPECT_TRUE (dotIsAt (image, { 135.0f, 70.0f })) << "on the moved decay handle";
}
