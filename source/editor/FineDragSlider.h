#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The slider behind every knob of the window: a drag with Shift held moves it ten times more
// finely than a plain drag, for settings that a plain drag steps over. Shift can be pressed or
// let go in the middle of a drag without the knob jumping. Everything else (double click to
// the default, the mouse wheel, the value bubble) is the framework slider's own.
class FineDragSlider : public juce::Slider
{
public:
    static constexpr float fineDragScale = 0.1f;

    FineDragSlider() = default;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    // The slider sees the pointer at dragPosition, which follows the real pointer's moves,
    // scaled down while Shift is held.
    juce::Point<float> lastPointerPosition, dragPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FineDragSlider)
};
