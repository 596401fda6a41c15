/*
 * Draws a modulatable knob: the slider paints itself, then one coloured arc per matrix route to
 * its parameter, each on a ring further out. A shared timer repaints while routes exist or rings
 * are still drawn, and only while the knob is on screen. A right click builds a fresh popup menu
 * from the matrix's current routes. Every menu item's action edits the matrix, then repaints the
 * knob if it still exists.
 */
#include "editor/ModulatableSlider.h"

#include "editor/ModSourceStyle.h"
#include "visualisers/OnScreen.h"

namespace
{
    constexpr float ringStrokeWidth = 2.5f;
    constexpr juce::uint8 ringAlpha = 0xd9;
    constexpr int popupHoverTimeoutMs = 2000;
}

ModulatableSlider::ModulatableSlider (ModMatrix& matrix, const juce::String& destination)
    : modMatrix (matrix),
      paramId (destination),
      paramIdHash (ModMatrix::hashOf (destination))
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The value popup shows while dragging and, on hover, for 2000 ms.
    setPopupDisplayEnabled (true, true, this, popupHoverTimeoutMs);
    startTimer (refreshIntervalMs);
}

ModulatableSlider::~ModulatableSlider()
{
    stopTimer();
}

float ModulatableSlider::ringAngle (float proportion) noexcept
{
    // 4.712389 is 3π/2 (270°) and 2.3561945 is 3π/4 (135°). Proportion 0 maps to -135°, 0.5 to 0
    // and 1 to +135°.
    return proportion * 4.712389f - 2.3561945f;
}

void ModulatableSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);
    paintModulationRings (g);
}

void ModulatableSlider::paintModulationRings (juce::Graphics& g)
{
    const auto routes = modMatrix.getRoutesForDestination (paramId);
    // This is recorded before the early return, so a knob that just lost its last route still gets
    // one more timer repaint to erase its rings.
    ringsDrawn = ! routes.empty();
    if (routes.empty())
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto centre = juce::Point<float> (width * 0.5f, height * 0.5f);
    // Innermost radius: half the smaller side less the inset, plus 2. A 48×48 knob gives (48 - 8)
    // / 2 + 2 = 22, and each later route adds ringSpacing (4).
    auto radius = (juce::jmin (width, height) - firstRingInset) * 0.5f + 2.0f;

    const auto position = (float) valueToProportionOfLength (getValue());
    const juce::PathStrokeType stroke (ringStrokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    for (const auto& route : routes)
    {
        // The source value times the depth offsets the knob's proportion, clamped to the travel.
        // At position 0.5, a source of 1 with depth 0.3 gives 0.8; a source of -1 gives 0.2.
        const auto modulated = juce::jlimit (0.0f, 1.0f, modMatrix.getSourceValue (route.source) * route.depth + position);
        // Ordering the two angles lets the arc run from the lower to the higher end whichever way
        // the offset points.
        const auto from = ringAngle (juce::jmin (position, modulated));
        const auto to = ringAngle (juce::jmax (position, modulated));

        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
        g.setColour (ModSourceStyle::colourOf (route.source).withAlpha (ringAlpha));
        g.strokePath (arc, stroke);

        radius += ringSpacing;
    }
}

void ModulatableSlider::mouseDown (const juce::MouseEvent& e)
{
    // A right click opens the menu and does not reach FineDragSlider, so it never starts a drag.
    if (e.mods.isRightButtonDown())
    {
        createModulationMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this));
        return;
    }

    FineDragSlider::mouseDown (e);
}

void ModulatableSlider::timerCallback()
{
    // Knobs on a hidden tab have nothing new to show, and neither have knobs without routes,
    // once their last rings are painted over. (A removal from this knob's menu repaints at
    // once; a removal from the route strip, a preset or a restored state is seen here.)
    if ((ringsDrawn || modMatrix.hasRoutesTo (paramId, paramIdHash)) && isOnScreen (*this))
        repaint();
}

std::function<void()> ModulatableSlider::editThenRepaint (std::function<void (ModMatrix&)> edit)
{
    // The menu is asynchronous: the knob may be gone by the time an item is chosen.
    return [&matrix = modMatrix, edit = std::move (edit), knob = juce::Component::SafePointer<ModulatableSlider> (this)]
    {
        // The matrix is captured by reference and edited whether or not the knob still exists;
        // only the repaint needs the knob.
        edit (matrix);
        if (knob != nullptr)
            knob->repaint();
    };
}

juce::PopupMenu ModulatableSlider::createModulationMenu()
{
    juce::PopupMenu menu;
    // Items need IDs other than 0, or the menu never triggers their actions.
    int nextItemId = 1;

    bool anyRemoveItem = false;
    // Remove items come first; the separator after them appears only if at least one was added.
    addRemoveItems (menu, nextItemId, anyRemoveItem);
    if (anyRemoveItem)
        menu.addSeparator();

    menu.addSectionHeader ("LFOs");
    // LFO routes are added at depth 0.3 and envelope routes at 0.5.
    for (int source = lfo1; source <= lfo3; ++source)
        addSourceItem (menu, nextItemId, source, lfoRouteDepth);

    menu.addSeparator();
    menu.addSectionHeader ("Envelopes");
    for (int source = modEnvelope1; source <= modEnvelope2; ++source)
        addSourceItem (menu, nextItemId, source, envelopeRouteDepth);

    // "Remove all" is offered only when there is at least one route to remove.
    if (anyRemoveItem)
    {
        menu.addSeparator();
        menu.addItem (juce::PopupMenu::Item ("Remove all modulation")
                          .setID (nextItemId++)
                          .setAction (editThenRepaint ([dest = paramId] (ModMatrix& m) { m.removeRoutesForDestination (dest); })));
    }

    return menu;
}

void ModulatableSlider::addRemoveItems (juce::PopupMenu& menu, int& nextItemId, bool& anyRemoveItem)
{
    // Walks the source numbers from lfo1 to modEnvelope2 and keeps each route whose destination is
    // this knob's parameter, so remove items appear in source order.
    for (int source = lfo1; source <= modEnvelope2; ++source)
    {
        for (const auto& route : modMatrix.getRoutesForSource (source))
        {
            if (route.dest != paramId)
                continue;

            // Depth shows two decimals, for example "Remove LFO 2 (depth: 0.30)".
            const auto text = "Remove " + ModSourceStyle::nameOf (source)
                              + " (depth: " + juce::String (route.depth, 2) + ")";
            menu.addItem (juce::PopupMenu::Item (text)
                              .setID (nextItemId++)
                              .setAction (editThenRepaint ([source, dest = paramId] (ModMatrix& m) { m.removeRoute (source, dest); })));
            anyRemoveItem = true;
        }
    }
}

void ModulatableSlider::addSourceItem (juce::PopupMenu& menu, int& nextItemId, int source, float depth)
{
    // Source, depth and destination are copied into the action, so it adds the route that was
    // listed even if the menu outlives this call.
    menu.addItem (juce::PopupMenu::Item (ModSourceStyle::nameOf (source))
                      .setID (nextItemId++)
                      .setAction (editThenRepaint ([source, depth, dest = paramId] (ModMatrix& m) { m.addRoute (source, dest, depth); })));
}
