#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Reading back what a display painted: the component paints into an image of its own size, and
// the checks look at single pixels or at the rows of one column that hold a colour.
namespace PaintedImage
{
    inline juce::Image of (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, true);
        return image;
    }

    using ColourTest = std::function<bool (juce::Colour)>;

    // Mostly cyan, yellow or white once blended with a dark background (anti-aliased edges at
    // less than half strength do not count).
    inline bool isCyan (juce::Colour c) { return c.getRed() < 0x50 && c.getGreen() > 0x80 && c.getBlue() > 0x80; }
    inline bool isYellow (juce::Colour c) { return c.getRed() > 0x80 && c.getGreen() > 0x80 && c.getBlue() < 0x50; }
    inline bool isWhite (juce::Colour c) { return c.getRed() > 0xc0 && c.getGreen() > 0xc0 && c.getBlue() > 0xc0; }

    // The first and last row of column x whose pixel passes the test; empty when none does.
    struct RowSpan
    {
        int first = -1;
        int last = -1;

        bool isEmpty() const noexcept { return first < 0; }
    };

    inline RowSpan rowsWhere (const juce::Image& image, int x, const ColourTest& test)
    {
        RowSpan span;
        for (int y = 0; y < image.getHeight(); ++y)
        {
            if (test (image.getPixelAt (x, y)))
            {
                if (span.first < 0)
                    span.first = y;
                span.last = y;
            }
        }
        return span;
    }

    // Pixels that pass the test inside a square of the given half size around a point.
    inline int countNear (const juce::Image& image, juce::Point<float> centre, int halfSize, const ColourTest& test)
    {
        int count = 0;
        const auto cx = juce::roundToInt (centre.x), cy = juce::roundToInt (centre.y);
        for (int y = cy - halfSize; y <= cy + halfSize; ++y)
            for (int x = cx - halfSize; x <= cx + halfSize; ++x)
                if (image.getBounds().contains (x, y) && test (image.getPixelAt (x, y)))
                    ++count;
        return count;
    }
}
