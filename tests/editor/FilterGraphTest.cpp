#include "Panels.h"

#include "editor/FilterResponseCurve.h"
#include "parameters/ParameterChoices.h"
#include "support/HeadlessWindow.h"
#include "support/RepaintAreas.h"

#include <cmath>

namespace
{
    namespace Ids = ParameterIds;
    using ParameterChoices::FilterType;
    using ParameterChoices::indexOf;

    // The height in the graph at which a level in dB is drawn.
    float yForDb (juce::Rectangle<float> graph, float db)
    {
        return graph.getBottom() - (db + 24.0f) / 36.0f * graph.getHeight();
    }

    // The column of the graph at which a frequency is drawn.
    int columnForHz (juce::Rectangle<float> graph, float hz)
    {
        return (int) std::round (graph.getX() + graph.getWidth() * std::log (hz / 20.0f) / std::log (1000.0f));
    }

    juce::Image paintOnBlack (juce::Component& component)
    {
        juce::Image image (juce::Image::RGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    int cyanOf (juce::Colour pixel)
    {
        return juce::jmin ((int) pixel.getGreen(), (int) pixel.getBlue()) - (int) pixel.getRed();
    }

    // The centre of the curve in one pixel column: the row where the opaque cyan stroke is
    // brightest (the fill below it is at most 40 % cyan).
    float curveYAt (const juce::Image& image, int x, juce::Rectangle<float> graph)
    {
        int brightestRow = -1;
        int brightest = 200;   // anything dimmer is fill or background
        for (int y = (int) graph.getY() - 2; y <= (int) graph.getBottom() + 2; ++y)
        {
            const auto cyan = cyanOf (image.getPixelAt (x, y));
            if (cyan > brightest)
            {
                brightest = cyan;
                brightestRow = y;
            }
        }
        return brightestRow < 0 ? -1.0f : (float) brightestRow + 0.5f;
    }

    struct GraphCase
    {
        std::string name;
        bool on;
        FilterType type;
        float cutoffHz;
        float q;
        float probeHz;    // where the curve is read
        float expectedDb; // what it reads there; -24 is the bottom edge
    };

    void PrintTo (const GraphCase& c, std::ostream* os) { *os << c.name; }

    const std::vector<GraphCase> graphCases {
        // A switched-off filter draws an open low-pass, whatever its settings.
        { "OffHighPassDrawsFlatAtLowEnd", false, FilterType::highpass, 5000.0f, 5.0f, 30.0f, 0.0f },
        { "OffHighPassDrawsFlatInTheMiddle", false, FilterType::highpass, 5000.0f, 5.0f, 600.0f, 0.0f },
        { "OffHighPassDrawsFlatAtResonance", false, FilterType::highpass, 5000.0f, 5.0f, 5000.0f, 0.0f },
        // The same settings switched on.
        { "HighPassSitsOnTheBottomEdgeFarBelowCutoff", true, FilterType::highpass, 5000.0f, 0.71f, 30.0f, -24.0f },
        { "HighPassPassesFarAboveCutoff", true, FilterType::highpass, 200.0f, 0.71f, 8000.0f, 0.0f },
        { "LowPassPassesFarBelowCutoff", true, FilterType::lowpass, 5000.0f, 0.71f, 40.0f, 0.0f },
        { "LowPassHalfPowerAtCutoff", true, FilterType::lowpass, 1000.0f, 0.71f, 1000.0f, -3.0f },
        { "BandPassPeaksAtUnityOnItsCentre", true, FilterType::bandpass, 1000.0f, 0.71f, 1000.0f, 0.0f },
        { "BandPassSitsOnTheBottomEdgeFarAway", true, FilterType::bandpass, 1000.0f, 5.0f, 25.0f, -24.0f },
    };
}

class FilterGraph : public ::testing::TestWithParam<GraphCase> {};

TEST_P (FilterGraph, CurveSitsAtTheExpectedLevel)
{
    Panels panels;
    const auto& c = GetParam();
    const auto prefix = Ids::filter (0);
    panels.rig.set (prefix + Ids::FilterSuffix::on, c.on ? 1.0f : 0.0f);
    panels.rig.set (prefix + Ids::FilterSuffix::type, (float) indexOf (c.type));
    panels.rig.set (prefix + Ids::FilterSuffix::cutoff, c.cutoffHz);
    panels.rig.set (prefix + Ids::FilterSuffix::resonance, c.q);

    auto& filter = panels.section.filter1;
    const auto graph = filter.getGraphArea();
    const auto image = paintOnBlack (filter);

    EXPECT_NEAR (curveYAt (image, columnForHz (graph, c.probeHz), graph), yForDb (graph, c.expectedDb), 1.0f);
}

INSTANTIATE_TEST_SUITE_P (Panels, FilterGraph, ::testing::ValuesIn (graphCases), CaseName());

TEST (FilterGraph, ResonantLowPassPeakIsScaledOntoTheZeroDbLine)
{
    Panels panels;
    const auto prefix = Ids::filter (1);
    panels.rig.set (prefix + Ids::FilterSuffix::on, 1.0f);
    panels.rig.set (prefix + Ids::FilterSuffix::type, (float) indexOf (FilterType::lowpass));
    panels.rig.set (prefix + Ids::FilterSuffix::cutoff, 1000.0f);
    panels.rig.set (prefix + Ids::FilterSuffix::resonance, 10.0f);   // a +20 dB peak

    auto& filter = panels.section.filter2;
    const auto graph = filter.getGraphArea();
    const auto image = paintOnBlack (filter);

    // The stroke's upper edge is 1 px above the curve; a sharp peak covers little of its tip's
    // row, so look for any clear stroke coverage rather than the brightest row.
    int topRow = image.getHeight();
    int peakColumn = -1;
    for (int x = (int) graph.getX(); x < (int) graph.getRight(); ++x)
        for (int y = (int) graph.getY() - 2; y < topRow; ++y)
            if (cyanOf (image.getPixelAt (x, y)) > 140)
            {
                topRow = y;
                peakColumn = x;
            }

    // Two thirds of the way up, not at the top edge where an unscaled +20 dB would be clamped.
    EXPECT_NEAR ((float) topRow + 1.0f, graph.getBottom() - graph.getHeight() * 2.0f / 3.0f, 1.0f);
    EXPECT_NEAR (peakColumn, columnForHz (graph, 1000.0f), 2);
}

TEST (FilterGraph, TimerRepaintsOnlyAShownGraphWhoseSettingsChanged)
{
    PanelRig rig;
    const auto prefix = Ids::filter (0);
    FilterComponent filter (rig.tree(), prefix, "FILTER 1", rig.matrix);
    filter.setSize (356, 125);
    HeadlessWindow window (filter);
    SharedTimer& timer = filter;

    // Changing a parameter moves its knob, which repaints by itself: count from after that.
    auto repaintsAfter = [&] (const char* suffix, float value)
    {
        rig.set (prefix + suffix, value);
        window.resetRepaintCount();
        timer.timerCallback();
        return window.getRepaintCount();
    };

    rig.set (prefix + Ids::FilterSuffix::on, 1.0f);
    timer.timerCallback();
    window.resetRepaintCount();
    timer.timerCallback();
    EXPECT_EQ (window.getRepaintCount(), 0) << "nothing changed";

    EXPECT_GT (repaintsAfter (Ids::FilterSuffix::cutoff, 2000.0f), 0);
    EXPECT_GT (repaintsAfter (Ids::FilterSuffix::resonance, 4.0f), 0);
    EXPECT_GT (repaintsAfter (Ids::FilterSuffix::type, (float) indexOf (FilterType::bandpass)), 0);
    EXPECT_GT (repaintsAfter (Ids::FilterSuffix::on, 0.0f), 0);
    // Switched off, the graph shows the neutral curve whatever the settings.
    EXPECT_EQ (repaintsAfter (Ids::FilterSuffix::cutoff, 500.0f), 0);
    // Volume and pan are not drawn.
    rig.set (prefix + Ids::FilterSuffix::on, 1.0f);
    timer.timerCallback();
    EXPECT_EQ (repaintsAfter (Ids::FilterSuffix::volume, 0.2f), 0);

    window.setMinimisedState (true);
    EXPECT_EQ (repaintsAfter (Ids::FilterSuffix::cutoff, 3000.0f), 0) << "hidden";
    window.setMinimisedState (false);
    EXPECT_GT (repaintsAfter (Ids::FilterSuffix::resonance, 2.0f), 0);
}

namespace
{
    // The panel's own painting (its graph, title and box; not its child controls) over black.
    juce::Image paintPanelOnly (FilterComponent& filter)
    {
        juce::Image image (juce::Image::RGB, filter.getWidth(), filter.getHeight(), true);
        juce::Graphics g (image);
        filter.paint (g);
        return image;
    }

    struct FilterSetting
    {
        const char* name;
        FilterType type;
        float cutoffHz, q;
    };

    // From open to closed and back: curves along the top of the pass band, along the bottom
    // edge, and with a resonant peak.
    const FilterSetting settingsInTurn[] = {
        { "Open", FilterType::lowpass, 20000.0f, 0.71f },
        { "ClosedLowPass", FilterType::lowpass, 20.0f, 0.71f },
        { "ResonantHighPass", FilterType::highpass, 15000.0f, 12.0f },
        { "NarrowBandPass", FilterType::bandpass, 25.0f, 20.0f },
        { "ResonantLowPass", FilterType::lowpass, 300.0f, 8.0f },
        { "OpenAgain", FilterType::lowpass, 20000.0f, 0.71f },
    };

    class FilterGraphArea : public ::testing::Test
    {
    protected:
        FilterGraphArea()
        {
            filter.setSize (356, 125);
            set (Ids::FilterSuffix::on, 1.0f);
        }

        void set (const char* suffix, float value) { rig.set (prefix + suffix, value); }

        void apply (const FilterSetting& setting)
        {
            set (Ids::FilterSuffix::type, (float) indexOf (setting.type));
            set (Ids::FilterSuffix::cutoff, setting.cutoffHz);
            set (Ids::FilterSuffix::resonance, setting.q);
        }

        PanelRig rig;
        const juce::String prefix = Ids::filter (0);
        FilterComponent filter { rig.tree(), prefix, "FILTER 1", rig.matrix };
    };
}

// Whatever the curve, every pixel outside the graph's area (its frame's outer half included)
// is what it would be without a curve.
TEST_F (FilterGraphArea, CurveStaysInsideTheFrame)
{
    set (Ids::FilterSuffix::on, 0.0f);
    const auto neutral = paintPanelOnly (filter);
    set (Ids::FilterSuffix::on, 1.0f);
    const auto graph = filter.getGraphArea().toNearestInt();

    for (const auto& setting : settingsInTurn)
    {
        apply (setting);
        const auto image = paintPanelOnly (filter);
        int pixelsChanged = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (! graph.contains (x, y) && image.getPixelAt (x, y) != neutral.getPixelAt (x, y))
                    ++pixelsChanged;
        EXPECT_EQ (pixelsChanged, 0) << setting.name;
    }
}

// Each change repaints at least every pixel that looks different afterwards, so no stray
// piece of an earlier curve stays on screen.
TEST_F (FilterGraphArea, EveryChangeRepaintsAllThatItChanges)
{
    HeadlessWindow window (filter);
    RepaintAreas repainted (filter);
    SharedTimer& timer = filter;

    apply (settingsInTurn[0]);
    timer.timerCallback();
    auto before = paintPanelOnly (filter);

    for (const auto& setting : settingsInTurn)
    {
        apply (setting);
        repainted.clear();
        timer.timerCallback();
        const auto after = paintPanelOnly (filter);

        int pixelsLeftStale = 0;
        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = 0; x < after.getWidth(); ++x)
                if (after.getPixelAt (x, y) != before.getPixelAt (x, y) && ! repainted.containsPoint ({ x, y }))
                    ++pixelsLeftStale;
        EXPECT_EQ (pixelsLeftStale, 0) << setting.name;
        before = after;
    }
}

TEST (FilterResponseCurve, TypesPastBandPassDrawBandPass)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 200.0f, 60.0f);
    const auto bandPass = FilterResponseCurve::createCurve ({ 800.0f, 2.0f, indexOf (FilterType::bandpass) }, area);

    for (const int type : { indexOf (FilterType::bandpass) + 1, 7 })
        EXPECT_EQ (FilterResponseCurve::createCurve ({ 800.0f, 2.0f, type }, area).toString(), bandPass.toString());

    const auto lowPass = FilterResponseCurve::createCurve ({ 800.0f, 2.0f, indexOf (FilterType::lowpass) }, area);
    EXPECT_NE (lowPass.toString(), bandPass.toString());
}

TEST (FilterResponseCurve, HasOnePointPerPixelColumnAndNoneInAnEmptyArea)
{
    const auto curve = FilterResponseCurve::createCurve (FilterResponseCurve::neutral(), { 10.0f, 20.0f, 50.0f, 30.0f });
    EXPECT_FLOAT_EQ (curve.getBounds().getX(), 10.0f);
    EXPECT_FLOAT_EQ (curve.getBounds().getRight(), 59.0f);

    EXPECT_TRUE (FilterResponseCurve::createCurve (FilterResponseCurve::neutral(), { 10.0f, 20.0f, 0.0f, 30.0f }).isEmpty());
    EXPECT_TRUE (FilterResponseCurve::createFill ({}, { 10.0f, 20.0f, 0.0f, 30.0f }).isEmpty());
}
