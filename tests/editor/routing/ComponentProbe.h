#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdlib>

// Headless stand-ins for the screen and the mouse: a component painted into an image, ink
// measured at single pixels, and mouse events delivered straight to a component.
namespace ComponentProbe
{
    // The component and its visible children, painted over an opaque background.
    inline juce::Image paint (juce::Component& component, juce::Colour background = juce::Colours::black)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        g.fillAll (background);
        component.paintEntireComponent (g, false);
        return image;
    }

    // How much of ink covers a pixel painted over background, 0 to 1, measured on the colour
    // channel where the two differ most.
    inline float coverage (juce::Colour pixel, juce::Colour background, juce::Colour ink)
    {
        const int channels[3][3] { { pixel.getRed(), background.getRed(), ink.getRed() },
                                   { pixel.getGreen(), background.getGreen(), ink.getGreen() },
                                   { pixel.getBlue(), background.getBlue(), ink.getBlue() } };
        int best = 0;
        for (int c = 1; c < 3; ++c)
            if (std::abs (channels[c][2] - channels[c][1]) > std::abs (channels[best][2] - channels[best][1]))
                best = c;

        return (float) (channels[best][0] - channels[best][1]) / (float) (channels[best][2] - channels[best][1]);
    }

    // Largest difference of any colour channel between two pixels.
    inline int channelDistance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()));
    }

    // An event as the component would receive it with the pointer at position (in the
    // coordinates of eventComponent, which defaults to the receiver).
    inline juce::MouseEvent mouseAt (juce::Component& receiver, juce::Point<float> position,
                                     juce::Component* eventComponent = nullptr)
    {
        auto* origin = eventComponent != nullptr ? eventComponent : &receiver;
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                                 juce::ModifierKeys(), juce::MouseInputSource::defaultPressure,
                                 juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                                 juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY,
                                 origin, origin, now, position, now, 1, false);
    }
}
