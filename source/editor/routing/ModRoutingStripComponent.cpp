/*
 * Shows one tile per modulation source with its live value and lets the user select a source to
 * see its routes as pills. Selecting a source shows its name as the title, reveals the close
 * button and pill viewport, and rebuilds the pills from the matrix. While a source is selected,
 * the timer rebuilds the pills when the matrix's change count moves and otherwise refreshes only
 * their depths. Clicking the selected tile again, or the close button, clears the selection and
 * restores the plain tile row.
 */
#include "editor/routing/ModRoutingStripComponent.h"

#include "core/AudioPluginAudioProcessor.h"
#include "editor/ModSourceStyle.h"
#include "editor/routing/RoutePill.h"
#include "modulation/ModMatrix.h"

namespace
{
    const juce::String normalTitle { "Modulators" };
    const juce::Colour dimWhite = juce::Colours::white.withAlpha ((juce::uint8) 0xb2);

    constexpr int margin = 6;
    constexpr int closeButtonWidth = 28;
    constexpr int closeButtonGap = 4;
    constexpr int tileRowTop = 10;
    constexpr int assignModeTileHeight = 22;
    constexpr int pillViewportTop = 38;
    constexpr int firstTileX = 110;
    constexpr int tileWidth = 90;
    constexpr int tileSpacing = 94;

    // The live value behind each tile, in source order: the three LFO outputs, then the two
    // modulation envelopes.
    std::function<float()> valueProviderFor (AudioPluginAudioProcessor& processor, int source)
    {
        switch (source)
        {
            case modEnvelope1: return [&processor] { return processor.getModEnv1Display(); };
            case modEnvelope2: return [&processor] { return processor.getModEnv2Display(); };
            // Any source that is not one of the two envelopes is read as an LFO index. Each
            // provider holds the processor by reference, so the processor must outlive the tiles.
            default:           return [&processor, source] { return processor.getLfo (source).getOutput(); };
        }
    }
}

ModRoutingStripComponent::ModRoutingStripComponent (ModMatrix& modMatrix, AudioPluginAudioProcessor& processor)
    : matrix (modMatrix)
{
    titleLabel.setText (normalTitle, juce::dontSendNotification);
    titleLabel.setFont (juce::Font (12.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, dimWhite);
    addAndMakeVisible (titleLabel);

    addAndMakeVisible (tileRow);
    addAndMakeVisible (pillViewport);
    // false: the viewport does not own the container, which is a member of this component.
    pillViewport.setViewedComponent (&pillContainer, false);
    // Only a horizontal scroll bar, for a row of pills wider than the strip.
    pillViewport.setScrollBarsShown (false, true);
    pillViewport.setVisible (false);

    closeButton.setButtonText ("X");
    closeButton.onClick = [this] { clearSelection(); };
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colours::white.withAlpha ((juce::uint8) 0x0d));
    closeButton.setColour (juce::TextButton::textColourOffId, dimWhite);
    // Added hidden; it appears only while a source is selected.
    addChildComponent (closeButton);

    createTiles (processor);
    startTimer (timerIntervalMs);
}

ModRoutingStripComponent::~ModRoutingStripComponent()
{
    stopTimer();
    // Detaches the container so the viewport stops referring to it while members are destroyed.
    pillViewport.setViewedComponent (nullptr, false);
}

void ModRoutingStripComponent::createTiles (AudioPluginAudioProcessor& processor)
{
    // The tile index equals the source number, from 0 to numTiles - 1.
    for (int source = 0; source < numTiles; ++source)
    {
        auto* tile = tiles.add (new ModulatorTile (source, ModSourceStyle::captionOf (source),
                                                   ModSourceStyle::colourOf (source),
                                                   valueProviderFor (processor, source)));
        tile->onAssignClicked = [this] (int index) { selectSource (index); };
        tile->onTileClicked = [this] (int index)
        {
            if (onModulatorClicked)
                onModulatorClicked (index);
        };
        tile->onTileClickedInAssignMode = [this] (int index) { tileClickedInAssignMode (index); };
        tileRow.addAndMakeVisible (tile);
    }
}

void ModRoutingStripComponent::tileClickedInAssignMode (int sourceIndex)
{
    // Clicking the selected tile toggles the selection off; any other tile switches to it.
    if (sourceIndex == selectedSource)
        clearSelection();
    else
        selectSource (sourceIndex);
}

void ModRoutingStripComponent::setTilesToAssignMode (bool assignMode)
{
    for (auto* tile : tiles)
    {
        tile->setAssignMode (assignMode);
        // Only the selected source's tile is highlighted, and only in assign mode.
        tile->setSelected (assignMode && tile->getSourceIndex() == selectedSource);
    }
}

void ModRoutingStripComponent::selectSource (int sourceIndex)
{
    selectedSource = sourceIndex;
    pillViewport.setVisible (true);
    closeButton.setVisible (true);

    if (juce::isPositiveAndBelow (sourceIndex, tiles.size()))
        titleLabel.setText (tiles[sourceIndex]->getName(), juce::dontSendNotification);

    setTilesToAssignMode (true);
    // Layout runs before the rebuild so the viewport already has its assign-mode height, which the
    // pills take as theirs.
    resized();
    rebuildRoutePills();
}

void ModRoutingStripComponent::clearSelection()
{
    selectedSource = -1;
    pillViewport.setVisible (false);
    closeButton.setVisible (false);
    titleLabel.setText (normalTitle, juce::dontSendNotification);

    setTilesToAssignMode (false);
    // The pills are not rebuilt here; they stay in the hidden viewport until the next selection
    // replaces them.
    resized();
}

void ModRoutingStripComponent::rebuildRoutePills()
{
    pills.clear();
    pillContainer.removeAllChildren();

    // Read before copying: a change that lands in between rebuilds again at the next tick.
    lastChangeCount = matrix.getChangeCount();
    const int height = pillViewport.getHeight();
    const auto routes = matrix.getRoutesForSource (selectedSource);

    for (size_t k = 0; k < routes.size(); ++k)
    {
        auto* pill = pills.add (new RoutePill (matrix, selectedSource, routes[k].dest));
        // Pills sit side by side: the third starts at 2 × pillSpacing.
        pill->setBounds (pillSpacing * (int) k, 0, pillWidth, height);
        pillContainer.addAndMakeVisible (pill);
    }

    // The container is at least as wide as the viewport, and wider only when the pills overflow,
    // which the scroll bar then reaches.
    pillContainer.setSize (juce::jmax (pillSpacing * (int) routes.size(), pillViewport.getWidth()), height);
}

void ModRoutingStripComponent::timerCallback()
{
    // With no source selected there are no pills to update.
    if (selectedSource < 0)
        return;

    if (matrix.getChangeCount() != lastChangeCount)
        rebuildRoutePills();
    else
        showPillDepths();
}

void ModRoutingStripComponent::showPillDepths()
{
    // A depth set elsewhere (a knob's menu sets a route back to its starting depth) leaves the
    // route list, and so the change count, as it was: the pills read their depths every tick.
    if (pills.isEmpty())
        return;

    const auto routes = matrix.getRoutesForSource (selectedSource);
    for (auto* pill : pills)
        pill->showDepthOf (routes);
}

void ModRoutingStripComponent::resized()
{
    auto inner = getLocalBounds().reduced (margin);

    if (selectedSource >= 0)
    {
        // The close button and its gap are taken from the right only while a source is selected,
        // narrowing the tile row and viewport.
        closeButton.setBounds (inner.removeFromRight (closeButtonWidth));
        inner.removeFromRight (closeButtonGap);
    }

    titleLabel.setBounds (margin, margin, 200, 16);

    if (selectedSource >= 0)
    {
        tileRow.setBounds (margin, tileRowTop, inner.getWidth(), assignModeTileHeight);
        // The viewport starts at y = 38 and is the inner height less 32: a 100-high strip gives 88
        // - 32 = 56. jmax stops a short strip giving a negative height.
        pillViewport.setBounds (margin, pillViewportTop, inner.getWidth(), juce::jmax (0, inner.getHeight() - 32));
    }
    else
    {
        // With no selection, the tiles take nearly the full inner height.
        tileRow.setBounds (margin, tileRowTop, inner.getWidth(), juce::jmax (0, inner.getHeight() - 4));
    }

    layoutTiles();
}

void ModRoutingStripComponent::layoutTiles()
{
    for (int k = 0; k < tiles.size(); ++k)
        tiles[k]->setBounds (firstTileX + tileSpacing * k, 0, tileWidth, juce::jmax (0, tileRow.getHeight()));
}

void ModRoutingStripComponent::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff1a1a1a));
    g.fillRoundedRectangle (bounds, 3.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    g.drawRoundedRectangle (bounds, 3.0f, 1.0f);
}
