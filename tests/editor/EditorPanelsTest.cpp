/*
 * Checks the panels the editor builds. Each engine tab holds an EngineComponent bound to that
 * engine's parameter IDs, and the shown engine panel and its oscillator rows sit at fixed bounds.
 * The filter section lies at fixed bounds and writes into the processor's own tree. The header's
 * spectrum analyser and oscilloscope are opaque and run their timers. The fixture is EditorRig
 * under another name.
 */
#include "editor/EditorRig.h"
#include "editor/EngineComponent.h"
#include "editor/FilterSection.h"
#include "parameters/ParameterIds.h"
#include "visualisers/OscilloscopeComponent.h"
#include "visualisers/SpectrumAnalyzerComponent.h"

#include <gtest/gtest.h>

namespace Ids = ParameterIds;
using EditorPanels = EditorRig;

TEST_F (EditorPanels, EngineTabsShowTheEnginePanelsOfTheirEngines)
{
    openEditor();
    auto& tabs = child<juce::TabbedComponent> ("mainTabs");

    // Tab index e holds engine e, so tabs 0 to numEngines - 1 must all be engine panels.
    for (int e = 0; e < Ids::numEngines; ++e)
    {
        auto* engine = dynamic_cast<EngineComponent*> (tabs.getTabContentComponent (e));
        ASSERT_NE (engine, nullptr) << "tab " << e;
        // Parameter IDs are the engine or oscillator prefix followed by a suffix; index 2 checks
        // the third oscillator row.
        EXPECT_EQ (engine->coarse.knob.getParamId(), Ids::engine (e) + Ids::EngineSuffix::coarse);
        EXPECT_EQ (engine->oscillators[2]->fmAmount.knob.getParamId(),
                   Ids::oscillator (e, 2) + Ids::OscillatorSuffix::fmAmount);
    }

    // The shown tab's panel fills the content area inside the outline, below the 30 px tab bar;
    // its oscillator rows keep the width the panel layout is tested at.
    auto* shown = dynamic_cast<EngineComponent*> (tabs.getCurrentContentComponent());
    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shown->getBounds(), juce::Rectangle<int> (1, 30, 923, 267));
    EXPECT_EQ (shown->oscillators[0]->getBounds(), juce::Rectangle<int> (86, 11, 641, 77));
}

TEST_F (EditorPanels, FilterColumnHoldsBothFiltersOfTheProcessor)
{
    openEditor();
    auto& section = child<FilterSection> ("filterSection");
    EXPECT_EQ (section.getBounds(), juce::Rectangle<int> (935, 85, 360, 298));
    EXPECT_EQ (section.filter2.cutoff.knob.getParamId(), Ids::filter (1) + Ids::FilterSuffix::cutoff);

    // Bound to the processor's own tree.
    section.auxSend.knob.setValue (0.6, juce::sendNotificationSync);
    // 0.6 is read back from the raw value in the tree, within 1e-3.
    EXPECT_NEAR (processor.parameters.getRawParameterValue (Ids::auxSend)->load(), 0.6f, 1.0e-3f);
}

TEST_F (EditorPanels, HeaderShowsTheSpectrumAndTheOscilloscope)
{
    openEditor();
    auto& spectrum = child<SpectrumAnalyzerComponent> ("spectrumAnalyzer");
    auto& scope = child<OscilloscopeComponent> ("oscilloscope");
    // Both visualisers paint every pixel they cover, and their timers must already run after the
    // editor opens.
    EXPECT_TRUE (spectrum.isOpaque());
    EXPECT_TRUE (scope.isOpaque());
    EXPECT_TRUE (spectrum.isTimerRunning());
    EXPECT_TRUE (scope.isTimerRunning());
}
