#include "visualisers/SpectrumAnalyzerComponent.h"

#include "support/CaseName.h"
#include "support/HeadlessWindow.h"
#include "support/ProcessorHarness.h"
#include "support/RepaintCounter.h"

#include "PaintedImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr int width = 400;
    constexpr int height = 200; // 2.5 px per dB
    constexpr int fftSize = DisplayTaps::fftSize;

    // The stroke itself, not the fill under it (which is at most 60 % cyan).
    bool isStroke (juce::Colour c) { return c.getRed() < 0x40 && c.getGreen() > 0xc0 && c.getBlue() > 0xc0; }

    // Offers one block plus the sample that completes the hand-over of the block before it.
    void pushSine (DisplayTaps& taps, float amplitude, int bin)
    {
        for (int n = 0; n <= fftSize; ++n)
            taps.pushSample (amplitude * std::sin (juce::MathConstants<float>::twoPi * (float) (bin * n) / (float) fftSize));
    }

    void pushSilence (DisplayTaps& taps)
    {
        for (int n = 0; n <= fftSize; ++n)
            taps.pushSample (0.0f);
    }

    // The highest row the stroke reaches in each column.
    std::vector<int> strokeTops (const juce::Image& image)
    {
        std::vector<int> tops;
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto rows = PaintedImage::rowsWhere (image, x, isStroke);
            tops.push_back (rows.isEmpty() ? image.getHeight() : rows.first);
        }
        return tops;
    }

    class Spectrum : public ::testing::Test
    {
    protected:
        Spectrum() { spectrum.setBounds (0, 0, width, height); }

        void tick() { static_cast<SharedTimer&> (spectrum).timerCallback(); }

        ProcessorHarness harness; // 48 kHz
        DisplayTaps& taps = harness.processor.taps;
        SpectrumAnalyzerComponent spectrum { harness.processor };
    };

    struct PeakCase
    {
        const char* name;
        float amplitude;
        int expectedTopRow; // 0 dB at row 0, -20 dB at row 50, -40 dB at row 100
    };

    std::ostream& operator<< (std::ostream& os, const PeakCase& c) { return os << c.name; }

    class SpectrumPeak : public Spectrum, public ::testing::WithParamInterface<PeakCase> {};
}

TEST_P (SpectrumPeak, SineAtABinCentreReadsItsLevelAtItsFrequency)
{
    const auto& c = GetParam();
    constexpr int bin = 100; // 2343.75 Hz at 48 kHz: x = 400 * log10 (2343.75 / 20) / 3 = 275.9
    pushSine (taps, c.amplitude, bin);
    ASSERT_TRUE (spectrum.analyseReadyBlock());

    const auto tops = strokeTops (PaintedImage::of (spectrum));
    const auto peak = std::min_element (tops.begin(), tops.end());

    EXPECT_NEAR ((int) (peak - tops.begin()), 275, 1);
    EXPECT_NEAR (*peak, c.expectedTopRow, 2);
    EXPECT_GT (tops[133], 190) << "200 Hz, far from the tone, lies at the floor";
}

INSTANTIATE_TEST_SUITE_P (
    Levels, SpectrumPeak,
    ::testing::Values (PeakCase { "FullScaleReachesTheTop", 1.0f, 0 },
                       PeakCase { "MinusTwentyDecibels", 0.1f, 50 },
                       PeakCase { "MinusFortyDecibels", 0.01f, 100 }),
    CaseName());

TEST_F (Spectrum, SilenceDrawsTheLineAlongTheBottomEdge)
{
    pushSilence (taps);
    ASSERT_TRUE (spectrum.analyseReadyBlock());

    const auto image = PaintedImage::of (spectrum);
    for (int x : { 12, 100, 200, 300, 397 }) // the first bin, 23.4 Hz, is at x = 9.2
    {
        const auto rows = PaintedImage::rowsWhere (image, x, isStroke);
        ASSERT_FALSE (rows.isEmpty()) << "column " << x;
        EXPECT_GE (rows.first, height - 2) << "column " << x;
    }
    EXPECT_EQ (image.getPixelAt (200, 20), juce::Colour (0xff101010));
    EXPECT_EQ (image.getPixelAt (0, 20), juce::Colour (0xff555555));
}

TEST (SpectrumBeforePlaying, WithoutASampleRateNoLineIsDrawn)
{
    AudioPluginAudioProcessor processor; // never prepared: sample rate 0
    SpectrumAnalyzerComponent spectrum (processor);
    spectrum.setBounds (0, 0, width, height);
    pushSine (processor.taps, 1.0f, 100);
    ASSERT_TRUE (spectrum.analyseReadyBlock());

    const auto image = PaintedImage::of (spectrum);
    for (int x = 1; x < width - 1; ++x)
        ASSERT_TRUE (PaintedImage::rowsWhere (image, x, PaintedImage::isCyan).isEmpty()) << "column " << x;
}

TEST_F (Spectrum, ThePictureSurvivesTheNextHandOver)
{
    pushSine (taps, 1.0f, 100);
    ASSERT_TRUE (spectrum.analyseReadyBlock());
    EXPECT_FALSE (taps.nextFftBlockReady.load());

    // The audio thread takes the buffer back and fills it with the next (silent) block before
    // the analyser gets round to drawing.
    pushSilence (taps);
    ASSERT_TRUE (taps.nextFftBlockReady.load());

    const auto tops = strokeTops (PaintedImage::of (spectrum));
    EXPECT_LE (*std::min_element (tops.begin(), tops.end()), 2);
}

TEST_F (Spectrum, OnScreenItRepaintsOncePerBlockAndHandsTheBufferBack)
{
    HeadlessWindow window;
    window.show (spectrum, width, height);
    int repaints = 0;
    RepaintCounter::attach (spectrum, repaints);

    tick();
    EXPECT_EQ (repaints, 0) << "no block yet";

    pushSine (taps, 1.0f, 100);
    tick();
    EXPECT_EQ (repaints, 1);
    EXPECT_FALSE (taps.nextFftBlockReady.load());

    tick();
    tick();
    EXPECT_EQ (repaints, 1) << "nothing new arrived";
}

TEST_F (Spectrum, OnScreenAnUnchangedSpectrumIsNotDrawnAgain)
{
    HeadlessWindow window;
    window.show (spectrum, width, height);
    int repaints = 0;
    RepaintCounter::attach (spectrum, repaints);

    // Silence, block after block, keeps the picture a new analyser shows. The blocks are taken
    // all the same, so that the tap goes on handing them over.
    for (int block = 0; block < 2; ++block)
    {
        pushSilence (taps);
        tick();
        EXPECT_EQ (repaints, 0) << "block " << block;
        EXPECT_FALSE (taps.nextFftBlockReady.load()) << "block " << block;
    }

    pushSine (taps, 1.0f, 100);
    tick();
    EXPECT_EQ (repaints, 1);
}

TEST_F (Spectrum, HiddenItLeavesTheBlockWithTheTapAndDoesNoWork)
{
    HeadlessWindow window;
    juce::Component tab;
    window.show (tab, width, height);
    tab.addAndMakeVisible (spectrum);
    tab.setVisible (false);
    int repaints = 0;
    RepaintCounter::attach (spectrum, repaints);

    pushSine (taps, 1.0f, 100);
    tick();
    EXPECT_EQ (repaints, 0);
    EXPECT_TRUE (taps.nextFftBlockReady.load()) << "the block was taken while hidden";

    tab.setVisible (true);
    tick();
    EXPECT_EQ (repaints, 1);
    EXPECT_FALSE (taps.nextFftBlockReady.load());
}
