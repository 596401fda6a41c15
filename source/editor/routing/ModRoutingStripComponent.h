#pragma once

#include "editor/routing/ModulatorTile.h"
#include "visualisers/SharedTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class AudioPluginAudioProcessor;
class ModMatrix;

// The band between the editor's two tabbed panels. Normally it shows "Modulators" and one tile
// with a live trace per modulation source. A tile's Assign button puts it into assign mode for
// that source: the tiles shrink to name buttons, the title names the source, a close button
// appears and a scrolling row of route pills lists the source's routes, each with a depth
// slider and a remove button. The row follows the matrix by polling its change count.
class ModRoutingStripComponent : public juce::Component,
                                 public SharedTimer
{
public:
    class RoutePill;

    static constexpr int numTiles = 5;
    static constexpr int timerIntervalMs = 100;
    static constexpr int pillWidth = 216;
    static constexpr int pillSpacing = 220;

    ModRoutingStripComponent (ModMatrix& matrix, AudioPluginAudioProcessor& processor);
    ~ModRoutingStripComponent() override;

    // Fired with the source index when a tile's body is clicked outside assign mode.
    std::function<void (int)> onModulatorClicked;

    void selectSource (int sourceIndex);
    void clearSelection();
    void rebuildRoutePills();
    void layoutTiles();

    // -1 outside assign mode.
    int getSelectedSource() const noexcept { return selectedSource; }

    ModulatorTile& getTile (int index) { return *tiles[index]; }
    int getNumPills() const noexcept { return pills.size(); }
    RoutePill& getPill (int index) { return *pills[index]; }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    juce::Button& getCloseButton() noexcept { return closeButton; }
    const juce::Component& getTileRow() const noexcept { return tileRow; }
    juce::Viewport& getPillViewport() noexcept { return pillViewport; }
    const juce::Component& getPillContainer() const noexcept { return pillContainer; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    void createTiles (AudioPluginAudioProcessor& processor);
    void setTilesToAssignMode (bool assignMode);
    void tileClickedInAssignMode (int sourceIndex);
    void showPillDepths();

    ModMatrix& matrix;
    juce::Label titleLabel;
    juce::TextButton closeButton;
    juce::Component tileRow;
    juce::Viewport pillViewport;
    juce::Component pillContainer;
    juce::OwnedArray<ModulatorTile> tiles;
    juce::OwnedArray<RoutePill> pills;
    int selectedSource = -1;
    int lastChangeCount = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModRoutingStripComponent)
};
