/*
 * Draws one modulation source as a tile and keeps a ring of its recent output for the trace. A
 * timer samples `valueProvider` every tick, `recordValue` stores the value, and the tile repaints
 * only when the drawn trace would differ. `paint` draws the shared background and colour bar, then
 * hands the area under the bar to the normal-mode trace painter or the assign-mode name painter.
 * Hover state drives the Assign button's visibility. `mouseDown` sends a body click to
 * `onTileClicked` or `onTileClickedInAssignMode`, depending on the mode.
 */
#include "editor/routing/ModulatorTile.h"

namespace
{
    const juce::Colour tileBackground { 0xff1f1f1f };
    constexpr float cornerSize = 4.0f;
    constexpr float barHeight = 3.0f;
    constexpr float captionRowHeight = 14.0f;
    constexpr int assignButtonRowHeight = 20;
    // A value of +1 or -1 sits this fraction of the graph's height from its mid-line.
    constexpr float traceScale = 0.45f;

    // The rectangle starts at (0.5, 0.5) whatever the position of `bounds`, so it fits local
    // bounds only; the half-pixel inset keeps a stroke centred on it inside the tile.
    juce::Rectangle<float> outlineBounds (juce::Rectangle<float> bounds)
    {
        return { 0.5f, 0.5f, bounds.getWidth() - 1.0f, bounds.getHeight() - 1.0f };
    }
}

ModulatorTile::ModulatorTile (int sourceIndexToShow, const juce::String& name, juce::Colour sourceColour,
                              std::function<float()> provider)
    : sourceIndex (sourceIndexToShow),
      colour (sourceColour),
      valueProvider (std::move (provider))
{
    // The provider is called on every timer tick with no further check.
    jassert (valueProvider != nullptr);
    setName (name);

    assignButton.setButtonText ("Assign");
    assignButton.onClick = [this]
    {
        if (onAssignClicked)
            onAssignClicked (sourceIndex);
    };
    addChildComponent (assignButton);
    // The tile hears the button's enter and exit as well, so that leaving the tile straight
    // from the button hides the button too.
    assignButton.addMouseListener (this, false);

    // Sampling starts at construction: 60 samples at 33 ms cover about two seconds.
    startTimer (timerIntervalMs);
}

ModulatorTile::~ModulatorTile()
{
    // Stopping first means no tick can call `valueProvider` or `repaint` while the tile is being
    // torn down.
    stopTimer();
    assignButton.removeMouseListener (this);
}

void ModulatorTile::setAssignMode (bool shouldBeInAssignMode)
{
    assignMode = shouldBeInAssignMode;
    // The button is hidden on entering and on leaving assign mode; it only reappears on the next
    // `setHovered (true)`.
    assignButton.setVisible (false);
    // In assign mode the hidden button stops taking clicks, so presses on its area reach the
    // tile's `mouseDown`.
    assignButton.setInterceptsMouseClicks (! assignMode, ! assignMode);
    repaint();
}

void ModulatorTile::setSelected (bool shouldBeSelected)
{
    selected = shouldBeSelected;
    repaint();
}

bool ModulatorTile::recordValue (float value)
{
    // The newest sample sits just behind the write index: with `historyPos` 0 it is `history[59]`.
    const float newest = history[(size_t) ((historyPos + historySize - 1) % historySize)];
    // The trace is unchanged only when all 60 stored samples already equal the newest one and the
    // new value matches too. The initial all-zero history with a count of 60 means a source that
    // stays at 0 never repaints.
    const bool traceUnchanged = trailingEqualValues == historySize && value == newest;

    history[(size_t) historyPos] = value;
    historyPos = (historyPos + 1) % historySize;
    // The count saturates at `historySize` and drops to 1 on any new value. After zeros, 0.3 gives
    // 1; once 60 samples of 0.3 have been stored the count is 60, and the 61st 0.3 returns false.
    trailingEqualValues = value == newest ? juce::jmin (trailingEqualValues + 1, historySize) : 1;

    return ! traceUnchanged;
}

void ModulatorTile::timerCallback()
{
    // The trace is drawn only outside assign mode; leaving assign mode repaints anyway.
    if (recordValue (valueProvider()) && ! assignMode && isShowing())
        repaint();
}

void ModulatorTile::resized()
{
    // The button fills the bottom 20 px row, or the whole tile if it is shorter, inset 4 px at the
    // sides and 2 px above and below. For a 100×60 tile the button is (4, 42, 92, 16).
    const int rowHeight = juce::jmin (getHeight(), assignButtonRowHeight);
    assignButton.setBounds (4, getHeight() - rowHeight + 2, juce::jmax (0, getWidth() - 8), juce::jmax (0, rowHeight - 4));
}

void ModulatorTile::setHovered (bool isHovered)
{
    hovered = isHovered;
    // The button only shows while the pointer is over the tile and the tile is outside assign
    // mode.
    assignButton.setVisible (hovered && ! assignMode);
    repaint();
}

void ModulatorTile::mouseEnter (const juce::MouseEvent&)
{
    setHovered (true);
}

void ModulatorTile::mouseExit (const juce::MouseEvent& e)
{
    // Moving between the tile's body and its button keeps the pointer inside the tile.
    if (! getLocalBounds().contains (e.getEventRelativeTo (this).getPosition()))
        setHovered (false);
}

void ModulatorTile::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the visible button also reach the tile through the mouse listener; without this
    // check, one press would fire both the button's `onClick` and a tile callback.
    if (assignButton.isVisible() && assignButton.getBounds().contains (e.getEventRelativeTo (this).getPosition()))
        return; // the button handles its own press

    // An empty callback makes the click do nothing.
    const auto& callback = assignMode ? onTileClickedInAssignMode : onTileClicked;
    if (callback)
        callback (sourceIndex);
}

void ModulatorTile::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    // The bar is clamped to the height so that a very short tile is not overdrawn.
    const float bar = juce::jmin (bounds.getHeight(), barHeight);

    g.setColour (tileBackground);
    g.fillRoundedRectangle (bounds, cornerSize);
    g.setColour (colour);
    g.fillRoundedRectangle (bounds.withHeight (bar), 1.5f);

    if (assignMode)
        paintAssignMode (g, bounds, bounds.getHeight() - bar);
    else
        paintNormalMode (g, bounds, bounds.getHeight() - bar);
}

void ModulatorTile::paintAssignMode (juce::Graphics& g, juce::Rectangle<float> bounds, float heightBelowBar)
{
    if (selected)
    {
        // A selected tile gets a translucent wash plus a solid outline in its colour.
        g.setColour (colour.withAlpha ((juce::uint8) 0x2e));
        g.fillRoundedRectangle (bounds, cornerSize);
        g.setColour (colour);
        g.drawRoundedRectangle (outlineBounds (bounds), cornerSize, 1.5f);
    }

    g.setColour (colour);
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    // The name is centred in the full area below the bar.
    g.drawText (getName(), juce::Rectangle<float> (0.0f, barHeight, bounds.getWidth(), heightBelowBar),
                juce::Justification::centred, true);
}

void ModulatorTile::paintNormalMode (juce::Graphics& g, juce::Rectangle<float> bounds, float heightBelowBar)
{
    // The caption row shrinks on tiles with less than 14 px below the bar.
    const float captionHeight = juce::jmin (heightBelowBar, captionRowHeight);
    g.setColour (colour);
    g.setFont (juce::Font (10.0f, juce::Font::bold));
    g.drawText (getName(), juce::Rectangle<float> (0.0f, barHeight, bounds.getWidth(), captionHeight),
                juce::Justification::centred, true);

    const float graphWidth = juce::jmax (0.0f, bounds.getWidth() - 8.0f);
    const float graphTop = barHeight + captionHeight + 4.0f;
    const float graphHeight = juce::jmax (0.0f, heightBelowBar - captionHeight - 8.0f);
    const float midLine = graphTop + graphHeight * 0.5f;

    if (graphWidth > 0.0f)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
        // Truncating the mid-line to a whole pixel keeps the 1 px line from smearing across two
        // rows.
        g.fillRect (juce::Rectangle<float> (4.0f, (float) (int) midLine, graphWidth, 1.0f));
    }

    // Oldest sample on the left, newest on the right.
    juce::Path trace;
    // Point i reads slot `(i + historyPos) % 60`. Point 0 is the oldest sample at x = 4, and point
    // 59 is the newest at x = 4 + `graphWidth`.
    for (int i = 0; i < historySize; ++i)
    {
        const juce::Point<float> point { 4.0f + (float) i / (float) (historySize - 1) * graphWidth,
                                         midLine - graphHeight * history[(size_t) ((i + historyPos) % historySize)] * traceScale };
        if (i == 0)
            trace.startNewSubPath (point);
        else
            trace.lineTo (point);
    }
    g.setColour (colour);
    g.strokePath (trace, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // The hover outline is drawn only in normal mode; in assign mode the selection outline takes
    // its place.
    if (hovered)
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0x4c));
        g.drawRoundedRectangle (outlineBounds (bounds), cornerSize, 1.0f);
    }
}
