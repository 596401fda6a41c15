#pragma once

#include "editor/FineDragSlider.h"
#include "modulation/ModMatrix.h"
#include "visualisers/SharedTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The rotary knob of every parameter that can be a modulation destination. Around the knob it
// draws one ring per route to its parameter, spanning from the knob's position to where the
// route's source currently moves it; a right click opens a menu that adds and removes routes.
// While the knob is routed and on screen, its timer keeps the rings moving; once its last route
// is gone, the timer repaints it once more to clear the rings.
class ModulatableSlider : public FineDragSlider,
                          public SharedTimer
{
public:
    static constexpr int refreshIntervalMs = 33;
    static constexpr float lfoRouteDepth = 0.3f;
    static constexpr float envelopeRouteDepth = 0.5f;
    static constexpr float firstRingInset = 8.0f;
    static constexpr float ringSpacing = 4.0f;

    // paramId is the parameter the owning panel's attachment binds this knob to.
    ModulatableSlider (ModMatrix& matrix, const juce::String& paramId);
    ~ModulatableSlider() override;

    const juce::String& getParamId() const noexcept { return paramId; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void timerCallback() override;

    // The right-click menu as it stands now: a "Remove" item per route to this knob, then the
    // sources to add, then "Remove all modulation" when there is anything to remove. Each item
    // carries its own action.
    juce::PopupMenu createModulationMenu();

    // Angle, clockwise from twelve o'clock, of a proportion of the knob's travel on the rings' 270° scale.
    static float ringAngle (float proportion) noexcept;

private:
    void paintModulationRings (juce::Graphics& g);
    void addRemoveItems (juce::PopupMenu& menu, int& nextItemId, bool& anyRemoveItem);
    void addSourceItem (juce::PopupMenu& menu, int& nextItemId, int source, float depth);
    // Runs a menu action on the matrix, then redraws the knob if it still exists.
    std::function<void()> editThenRepaint (std::function<void (ModMatrix&)> edit);

    ModMatrix& modMatrix;
    const juce::String paramId;
    const juce::int64 paramIdHash;
    // Whether the last paint drew any ring, which a repaint must clear when the routes are gone.
    bool ringsDrawn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModulatableSlider)
};
