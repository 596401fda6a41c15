#include "editor/FineDragSlider.h"

void FineDragSlider::mouseDown (const juce::MouseEvent& e)
{
    lastPointerPosition = dragPosition = e.position;
    juce::Slider::mouseDown (e);
}

void FineDragSlider::mouseDrag (const juce::MouseEvent& e)
{
    // The slider measures a drag from where it started, so the moves are added up one by one:
    // pressing or releasing Shift changes the scale of the moves that follow, not of the whole drag.
    const auto move = e.position - lastPointerPosition;
    lastPointerPosition = e.position;
    dragPosition += e.mods.isShiftDown() ? move * fineDragScale : move;

    juce::Slider::mouseDrag (e.withNewPosition (dragPosition));
}
