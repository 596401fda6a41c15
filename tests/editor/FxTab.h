#pragma once

#include "PanelRig.h"

#include "editor/FxComponent.h"
#include "parameters/ParameterIds.h"

#include <ostream>

namespace juce
{
    // Lets failed layout checks print rectangles readably.
    template <typename Value>
    void PrintTo (const Rectangle<Value>& r, std::ostream* os) { *os << r.toString(); }
}

// The effect tab over its own parameter tree, at the size the editor's upper tabs give it.
struct FxTab
{
    static constexpr int width = 923, height = 267;

    FxTab() { fx.setSize (width, height); }

    // Slots 0 to 2 are the series rack's, 3 to 5 the aux rack's, as ParameterIds::effectSlot counts.
    FxSlotComponent& slot (int index)
    {
        return index < ParameterIds::numSeriesSlots ? fx.seriesRack.slot (index)
                                                    : fx.auxRack.slot (index - ParameterIds::numSeriesSlots);
    }

    PanelRig rig;
    FxComponent fx { rig.tree(), rig.matrix };
};
