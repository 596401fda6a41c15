#pragma once

#include "PanelRig.h"

#include "editor/EngineComponent.h"
#include "editor/FilterSection.h"
#include "parameters/ParameterIds.h"

// Both engine panels and the filter column at the sizes the editor gives them (an engine panel
// fills its tab's content area).
struct Panels
{
    static constexpr int engineWidth = 923, engineHeight = 267;
    static constexpr int sectionWidth = 360, sectionHeight = 298;

    Panels()
    {
        for (auto* engine : { &engine1, &engine2 })
            engine->setSize (engineWidth, engineHeight);
        section.setSize (sectionWidth, sectionHeight);
    }

    EngineComponent& engine (int index) { return index == 0 ? engine1 : engine2; }
    FilterComponent& filter (int index) { return index == 0 ? section.filter1 : section.filter2; }

    PanelRig rig;
    EngineComponent engine1 { rig.tree(), ParameterIds::engine (0), rig.matrix };
    EngineComponent engine2 { rig.tree(), ParameterIds::engine (1), rig.matrix };
    FilterSection section { rig.tree(), rig.matrix };
};
