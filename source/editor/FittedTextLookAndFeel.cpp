#include "editor/FittedTextLookAndFeel.h"

namespace
{
    constexpr float heightStep = 0.5f;
    // The framework's own limit: drawn fitted text is never squeezed further than this.
    constexpr float tightestSqueeze = 0.7f;

    // The framework's switch: a tick box as high as 1.1 times the text, 4 px from the left, and
    // the text 10 px right of it.
    constexpr float largestToggleFontHeight = 15.0f;
    constexpr float toggleFontShareOfHeight = 0.75f;
    constexpr float tickBoxPerFontHeight = 1.1f;
    constexpr float tickBoxLeft = 4.0f;
    constexpr int gapRightOfTickBox = 10;
    constexpr int toggleRightMargin = 2;
    // A stacked switch: its tick box centred above its text.
    constexpr float stackedTickBoxHeight = 12.0f;
    constexpr int stackedGap = 2;

    // The compact arrow of a narrow box, and the room its text leaves it.
    constexpr int compactArrowWidth = 9;
    constexpr int compactArrowRightMargin = 3;
    constexpr int compactTextLeftBorder = 2;

    constexpr int centredTextSideBorder = 1;

    juce::String withoutWhitespace (const juce::String& text)
    {
        return text.removeCharacters (" \t\r\n");
    }

    int linesFor (juce::Rectangle<int> area, const juce::Font& font)
    {
        return juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()));
    }

    bool isInCompactBox (const juce::Label& label)
    {
        auto* box = dynamic_cast<const juce::ComboBox*> (label.getParentComponent());
        return box != nullptr && box->getWidth() < FittedTextLookAndFeel::compactBoxWidth;
    }
}

bool FittedTextLookAndFeel::fitsWhole (const juce::String& text, const juce::Font& font, juce::Rectangle<int> area,
                                       juce::Justification justification, float minimumSqueeze)
{
    if (text.isEmpty())
        return true;

    juce::GlyphArrangement arrangement;
    arrangement.addFittedText (font, text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                               (float) area.getHeight(), justification, linesFor (area, font), minimumSqueeze);

    // A cut text ends in an ellipsis instead of its own last characters.
    juce::String drawn;
    for (int i = 0; i < arrangement.getNumGlyphs(); ++i)
        drawn += juce::String::charToString (arrangement.getGlyph (i).getCharacter());
    return withoutWhitespace (drawn) == withoutWhitespace (text);
}

juce::Font FittedTextLookAndFeel::fitFont (const juce::String& text, const juce::Font& preferred,
                                           juce::Rectangle<int> area, juce::Justification justification)
{
    // No taller than one line of the area, and no smaller than legible (or than designed).
    const auto smallest = juce::jmin (preferred.getHeight(), smallestLegibleHeight);
    const auto largest = juce::jmax (smallest, juce::jmin (preferred.getHeight(), (float) area.getHeight()));

    for (auto height = largest; height >= smallest; height -= heightStep)
    {
        const auto font = preferred.withHeight (height);
        if (fitsWhole (text, font, area, justification, comfortableSqueeze))
            return font;
    }
    return preferred.withHeight (smallest);
}

void FittedTextLookAndFeel::showWholeTextAsTooltipWhenCut (juce::SettableTooltipClient& control,
                                                           const juce::String& text, bool cut)
{
    const auto tooltip = cut ? text : juce::String();
    if (control.getTooltip() != tooltip)
        control.setTooltip (tooltip);
}

//==============================================================================
juce::BorderSize<int> FittedTextLookAndFeel::getLabelBorderSize (juce::Label& label)
{
    auto border = label.getBorderSize();

    // Centred text needs no margins of its own (a low caption keeps all its height for the
    // text); in a narrow box the text starts close to the box's edge, as the compact arrow
    // ends close to the other.
    if (isInCompactBox (label))
        return { border.getTop(), compactTextLeftBorder, border.getBottom(), 0 };
    if (label.getJustificationType().testFlags (juce::Justification::horizontallyCentred))
        return { 0, juce::jmin (border.getLeft(), centredTextSideBorder), 0, juce::jmin (border.getRight(), centredTextSideBorder) };
    return border;
}

juce::Rectangle<int> FittedTextLookAndFeel::getLabelTextArea (juce::Label& label)
{
    return getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
}

juce::Font FittedTextLookAndFeel::getLabelFont (juce::Label& label)
{
    return fitFont (label.getText(), label.getFont(), getLabelTextArea (label), label.getJustificationType());
}

void FittedTextLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    LookAndFeel_V4::drawLabel (g, label);

    if (label.isBeingEdited())
        return;

    // A box's text shows its tooltip over the whole box.
    juce::SettableTooltipClient* control = &label;
    if (auto* box = dynamic_cast<juce::ComboBox*> (label.getParentComponent()))
        control = box;

    const auto cut = ! fitsWhole (label.getText(), getLabelFont (label), getLabelTextArea (label),
                                  label.getJustificationType(), tightestSqueeze);
    showWholeTextAsTooltipWhenCut (*control, label.getText(), cut);
}

//==============================================================================
FittedTextLookAndFeel::ToggleLayout FittedTextLookAndFeel::layoutToggle (const juce::ToggleButton& button)
{
    const auto bounds = button.getLocalBounds();
    const auto height = (float) bounds.getHeight();
    const auto& text = button.getButtonText();
    const auto designedHeight = juce::jmin (largestToggleFontHeight, height * toggleFontShareOfHeight);

    auto besideTickBox = [&] (float fontHeight)
    {
        const auto tick = fontHeight * tickBoxPerFontHeight;
        return ToggleLayout { { tickBoxLeft, (height - tick) * 0.5f, tick, tick },
                              bounds.withTrimmedLeft (juce::roundToInt (tick) + gapRightOfTickBox).withTrimmedRight (toggleRightMargin),
                              juce::Font (fontHeight),
                              juce::Justification::centredLeft };
    };

    const auto smallest = juce::jmin (designedHeight, smallestLegibleHeight);
    for (auto fontHeight = designedHeight; fontHeight >= smallest; fontHeight -= heightStep)
    {
        const auto layout = besideTickBox (fontHeight);
        if (fitsWhole (text, layout.font, layout.textArea, layout.justification, comfortableSqueeze))
            return layout;
    }

    // Too narrow for the text beside the tick box: the tick box on top, one line of text
    // centred below it, the two together centred in the switch.
    const auto tick = juce::jmin (stackedTickBoxHeight, height * 0.4f);
    auto stacked = [&] (float fontHeight)
    {
        const auto top = (height - (tick + (float) stackedGap + fontHeight)) * 0.5f;
        return ToggleLayout { { ((float) bounds.getWidth() - tick) * 0.5f, top, tick, tick },
                              bounds.withTop (juce::roundToInt (top + tick) + stackedGap),
                              juce::Font (fontHeight),
                              juce::Justification::centredTop };
    };

    for (auto fontHeight = juce::jmin (designedHeight, height - tick - (float) stackedGap); fontHeight >= smallestLegibleHeight;
         fontHeight -= heightStep)
    {
        const auto layout = stacked (fontHeight);
        if (fitsWhole (text, layout.font, layout.textArea, layout.justification, comfortableSqueeze))
            return layout;
    }

    // No legible size fits: the designed layout, cut.
    return besideTickBox (designedHeight);
}

void FittedTextLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto layout = layoutToggle (button);
    drawTickBox (g, button, layout.tickBox.getX(), layout.tickBox.getY(), layout.tickBox.getWidth(),
                 layout.tickBox.getHeight(), button.getToggleState(), button.isEnabled(),
                 shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (layout.font);
    if (! button.isEnabled())
        g.setOpacity (0.5f);

    const auto& text = button.getButtonText();
    g.drawFittedText (text, layout.textArea, layout.justification, linesFor (layout.textArea, layout.font));
    showWholeTextAsTooltipWhenCut (button, text,
                                   ! fitsWhole (text, layout.font, layout.textArea, layout.justification, tightestSqueeze));
}

//==============================================================================
void FittedTextLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                                          int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    if (width >= compactBoxWidth)
    {
        LookAndFeel_V4::drawComboBox (g, width, height, isButtonDown, buttonX, buttonY, buttonW, buttonH, box);
        return;
    }

    // The framework's box with a smaller arrow closer to the right edge.
    const auto bounds = juce::Rectangle<int> (0, 0, width, height).toFloat();
    constexpr float cornerSize = 3.0f;
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (bounds, cornerSize);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (bounds.reduced (0.5f), cornerSize, 1.0f);

    const juce::Rectangle<float> arrow ((float) (width - compactArrowRightMargin - compactArrowWidth),
                                        (float) height * 0.5f - 2.0f, (float) compactArrowWidth, 4.0f);
    juce::Path path;
    path.startNewSubPath (arrow.getX() + 1.0f, arrow.getY());
    path.lineTo (arrow.getCentreX(), arrow.getBottom());
    path.lineTo (arrow.getRight() - 1.0f, arrow.getY());
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (path, juce::PathStrokeType (1.5f));
}

void FittedTextLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    if (box.getWidth() >= compactBoxWidth)
    {
        LookAndFeel_V4::positionComboBoxText (box, label);
        return;
    }

    label.setBounds (1, 1, box.getWidth() - 1 - compactArrowWidth - compactArrowRightMargin, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}
