#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's dark look, with one change: captions, switch labels and the texts of boxes
// are fitted into the bounds they are given instead of being cut off with an ellipsis. A text
// that does not fit at its designed size is drawn at the largest smaller size at which it fits
// whole (on as many lines as its area holds, squeezed slightly if need be), down to the
// smallest legible size. Narrow boxes draw a compact arrow to leave their text more room; a
// switch too narrow for its text beside its tick box stacks the two. Only a text that fits at
// no legible size is cut, and then shows whole as its control's tooltip.
class FittedTextLookAndFeel : public juce::LookAndFeel_V4
{
public:
    static constexpr float smallestLegibleHeight = 9.0f;
    // How far a text may be squeezed sideways before a smaller size is tried.
    static constexpr float comfortableSqueeze = 0.85f;
    // Boxes narrower than this draw the compact arrow.
    static constexpr int compactBoxWidth = 100;

    // Whether text, drawn with font into area as the framework draws fitted text (on as many
    // lines as the area holds at that font's height), shows whole when squeezed sideways to no
    // less than minimumSqueeze of its width.
    static bool fitsWhole (const juce::String& text, const juce::Font& font, juce::Rectangle<int> area,
                           juce::Justification justification, float minimumSqueeze);

    // preferred, or preferred at the largest smaller height (down to smallestLegibleHeight) at
    // which text fits whole into area squeezed no further than comfortableSqueeze. When no
    // height does, the smallest legible one.
    static juce::Font fitFont (const juce::String& text, const juce::Font& preferred, juce::Rectangle<int> area,
                               juce::Justification justification);

    // Where a switch draws its tick box and its text, and in what font.
    struct ToggleLayout
    {
        juce::Rectangle<float> tickBox;
        juce::Rectangle<int> textArea;
        juce::Font font;
        juce::Justification justification;
    };
    static ToggleLayout layoutToggle (const juce::ToggleButton& button);

    // The area of a label its text is drawn in.
    juce::Rectangle<int> getLabelTextArea (juce::Label& label);

    juce::Font getLabelFont (juce::Label& label) override;
    juce::BorderSize<int> getLabelBorderSize (juce::Label& label) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

private:
    static void showWholeTextAsTooltipWhenCut (juce::SettableTooltipClient& control, const juce::String& text, bool cut);
};
