/*
 * Checks that chosen captions, switch labels and box texts across the window fit where they are
 * drawn. Each TextCase picks one control through a lambda, run after the editor opens and the
 * right main and lower tabs are shown. The test then checks the control's bounds where stated, and
 * collects each text it can show with the font, area and justification that FittedTextLookAndFeel
 * reports for it. drawsWhole lays that text out with JUCE's GlyphArrangement and compares what
 * comes out with the text. A second test covers a text that cannot fit: the preset box shows it in
 * full as its tooltip only while it is cut.
 */
#include "ChildLookup.h"
#include "editor/EditorRig.h"
#include "editor/FittedTextLookAndFeel.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Every caption, switch label and box text of the window shows whole at the bounds its panel
// gives it: measured with the font and in the area the control draws it with, the framework's
// fitted-text drawing neither cuts it short nor needs a font below a legible size.
namespace
{
    // The smallest font height in px the test accepts. The drawn font must also be no taller than
    // the control itself.
    constexpr float smallestLegibleHeight = 9.0f;

    // Whether the framework draws text whole into area with font: on as many lines as the area
    // holds, squeezed no further than its default limit, with no ellipsis.
    bool drawsWhole (const juce::String& text, const juce::Font& font, juce::Rectangle<int> area, juce::Justification justification)
    {
        // The line count is the area height divided by the font height, and at least 1. For
        // example, a 20 px area with a 9 px font allows 20 / 9, which truncates to 2 lines.
        juce::GlyphArrangement arrangement;
        arrangement.addFittedText (font, text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                                   (float) area.getHeight(), justification,
                                   juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())), 0.0f);
        // Only non-whitespace glyphs are collected, and the text is compared with its spaces
        // removed, so line breaks do not count as a difference. If the text is cut with an
        // ellipsis, the glyphs differ from the text and the check fails.
        juce::String drawn;
        for (int i = 0; i < arrangement.getNumGlyphs(); ++i)
            if (! arrangement.getGlyph (i).isWhitespace())
                drawn += juce::String::charToString (arrangement.getGlyph (i).getCharacter());
        return drawn == text.removeCharacters (" ");
    }

    // What a control draws one text with: the font, the area in the control's own coordinates, and
    // the justification.
    struct DrawnText
    {
        juce::Font font;
        juce::Rectangle<int> area;
        juce::Justification justification;
    };

    // Throws when the control does not draw with FittedTextLookAndFeel, because font and area
    // taken from any other look could not describe its drawing.
    FittedTextLookAndFeel& lookOf (juce::Component& control)
    {
        auto* look = dynamic_cast<FittedTextLookAndFeel*> (&control.getLookAndFeel());
        if (look == nullptr)
            throw std::runtime_error ("the control does not draw with the window's look");
        return *look;
    }

    // The label's font and text area come from the look itself; the justification comes from the
    // label.
    DrawnText drawnText (juce::Label& label)
    {
        auto& look = lookOf (label);
        return { look.getLabelFont (label), look.getLabelTextArea (label), label.getJustificationType() };
    }

    // A toggle's font, text area and justification come from the static layoutToggle of
    // FittedTextLookAndFeel.
    DrawnText drawnText (juce::ToggleButton& toggle)
    {
        const auto layout = FittedTextLookAndFeel::layoutToggle (toggle);
        return { layout.font, layout.textArea, layout.justification };
    }

    // The box's shown text is its first Label child; a box without one throws.
    juce::Label& textOfBox (juce::ComboBox& box)
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;
        throw std::runtime_error ("a box without its text");
    }

    // One control to check: the main and lower tab indices to show first, a lambda that finds the
    // control in the opened editor, and the bounds, if stated.
    struct TextCase
    {
        std::string name;
        int mainTab, lowerTab;
        std::function<juce::Component& (AudioPluginAudioProcessorEditor&)> control;
        std::optional<juce::Rectangle<int>> bounds;   // where the panel puts the control, when stated
    };

    // The reference casts throw std::bad_cast when a tab set or a tab's content is not of the
    // expected type, which fails the case.
    template <typename T>
    T& tabContent (AudioPluginAudioProcessorEditor& editor, const char* tabsId, int index)
    {
        auto& tabs = dynamic_cast<juce::TabbedComponent&> (*editor.findChildWithID (tabsId));
        return dynamic_cast<T&> (*tabs.getTabContentComponent (index));
    }

    // The first slot of the series rack on the FX tab (main tab 2), whose delay, reverb,
    // distortion and chorus panels the cases read.
    FxSlotComponent& firstSlot (AudioPluginAudioProcessorEditor& e) { return tabContent<FxComponent> (e, "mainTabs", 2).seriesRack.slot (0); }
    EngineComponent& engine (AudioPluginAudioProcessorEditor& e, int i) { return tabContent<EngineComponent> (e, "mainTabs", i); }
    // Always reads the oscillators of engine 1 (main tab 0).
    OscillatorComponent& oscillator (AudioPluginAudioProcessorEditor& e, int i) { return *engine (e, 0).oscillators[(size_t) i]; }
    FilterSection& filters (AudioPluginAudioProcessorEditor& e) { return dynamic_cast<FilterSection&> (*e.findChildWithID ("filterSection")); }
    // Resolves a path below the content of a lower tab, such as "LFO1/rateCaption" on tab 2.
    juce::Component& lower (AudioPluginAudioProcessorEditor& e, int tab, const juce::String& path)
    {
        return findChild<juce::Component> (tabContent<juce::Component> (e, "lowerTabs", tab), path);
    }

    using E = AudioPluginAudioProcessorEditor;
    using R = juce::Rectangle<int>;

    // The tab indices select the tabs that show each control's panel. For example,
    // EngineFmCrossRightEnd reads engine 2, so it shows main tab 1.
    const std::vector<TextCase> textCases {
        // The effect tab: the delay, reverb and distortion panels of the first slot.
        { "SlotTypeBox", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).typeBox; }, R (5, 25, 254, 28) },
        { "MixCaption", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).mix.caption; }, R (199, 162, 60, 20) },
        { "DelayTimeLeftCaption", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).delay.timeLeft.caption; }, R (5, 42, 46, 20) },
        { "DelayFeedbackCaption", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).delay.feedback.caption; }, std::nullopt },
        { "DelayVolumeCaption", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).delay.volume.caption; }, R (5, 99, 36, 20) },
        { "DelayPingPong", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).delay.pingPongButton; }, R (118, 67, 66, 23) },
        { "DelayLink", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).delay.linkButton; }, R (118, 90, 66, 24) },
        { "ReverbSizeCaption", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).reverb.size.caption; }, R (10, 94, 43, 20) },
        { "ReverbFreeze", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).reverb.freezeButton; }, R (144, 47, 35, 30) },
        { "DistortionTypeCaption", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).distortion.typeLabel; }, R (10, 10, 43, 20) },
        { "DistortionTypeBox", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).distortion.typeBox; }, R (10, 30, 43, 28) },
        { "DistortionOutputCaption", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).distortion.output.caption; }, std::nullopt },
        { "ChorusFeedbackCaption", 2, 0, [] (E& e) -> juce::Component& { return firstSlot (e).chorus.feedback.caption; }, std::nullopt },

        // The engine tab and its oscillator rows.
        { "EngineVolumeCaption", 0, 0, [] (E& e) -> juce::Component& { return engine (e, 0).volume.caption; }, std::nullopt },
        { "EngineFilterMixCaption", 0, 0, [] (E& e) -> juce::Component& { return engine (e, 0).filterMix.caption; }, std::nullopt },
        { "EngineFmCrossCaption", 0, 0, [] (E& e) -> juce::Component& { return engine (e, 0).fmEngineMix.caption; }, std::nullopt },
        { "EngineFmSourceRightEnd", 0, 0, [] (E& e) -> juce::Component& { return engine (e, 0).fmSourceRight; }, std::nullopt },
        { "EngineFmCrossRightEnd", 1, 0, [] (E& e) -> juce::Component& { return engine (e, 1).fmEngineRight; }, std::nullopt },
        { "OscillatorTitle", 0, 0, [] (E& e) -> juce::Component& { return oscillator (e, 0).titleLabel; }, std::nullopt },
        { "OscillatorWaveBox", 0, 0, [] (E& e) -> juce::Component& { return oscillator (e, 1).waveBox; }, R (327, 27, 64, 22) },
        { "OscillatorLevelCaption", 0, 0, [] (E& e) -> juce::Component& { return oscillator (e, 2).level.caption; }, std::nullopt },

        // The filter column.
        { "FilterTypeBox", 0, 0, [] (E& e) -> juce::Component& { return filters (e).filter1.typeBox; }, R (8, 30, 170, 24) },
        { "FilterCutoffCaption", 0, 0, [] (E& e) -> juce::Component& { return filters (e).filter1.cutoff.caption; }, R (190, 49, 73, 9) },
        { "FilterRoutingCaption", 0, 0, [] (E& e) -> juce::Component& { return filters (e).routing.caption; }, R (0, 258, 180, 18) },
        { "FilterAuxSendCaption", 0, 0, [] (E& e) -> juce::Component& { return filters (e).auxSend.caption; }, R (180, 258, 180, 18) },

        // The lower tabs.
        { "GlideCaption", 0, 0, [] (E& e) -> juce::Component& { return lower (e, 0, "glideCaption"); }, R (10, 60, 80, 20) },
        { "GlideModeBox", 0, 0, [] (E& e) -> juce::Component& { return lower (e, 0, "glideModeBox"); }, R (110, 30, 120, 30) },
        { "AmpEnvelopeReleaseCaption", 0, 1, [] (E& e) -> juce::Component& { return lower (e, 1, "ENV/releaseCaption"); }, std::nullopt },
        { "AmpEnvelopeAdrSwitch", 0, 1, [] (E& e) -> juce::Component& { return lower (e, 1, "ENV/adrSwitch"); }, std::nullopt },
        { "ModEnvelopeSustainCaption", 0, 1, [] (E& e) -> juce::Component& { return lower (e, 1, "MODENV2/sustainCaption"); }, std::nullopt },
        { "ModEnvelopeAdrSwitch", 0, 1, [] (E& e) -> juce::Component& { return lower (e, 1, "MODENV2/adrSwitch"); }, std::nullopt },
        { "LfoSymmetryCaption", 0, 2, [] (E& e) -> juce::Component& { return lower (e, 2, "LFO1/symmetryCaption"); }, std::nullopt },
        { "LfoRateCaption", 0, 2, [] (E& e) -> juce::Component& { return lower (e, 2, "LFO1/rateCaption"); }, std::nullopt },
        { "LfoSyncBox", 0, 2, [] (E& e) -> juce::Component& { return lower (e, 2, "LFO1/syncBox"); }, std::nullopt },
        { "LfoRetriggerBox", 0, 2, [] (E& e) -> juce::Component& { return lower (e, 2, "LFO3/retriggerBox"); }, std::nullopt },
        { "LfoUnipolarSwitch", 0, 2, [] (E& e) -> juce::Component& { return lower (e, 2, "LFO2/unipolarSwitch"); }, std::nullopt },
    };
}

// Gathers every text a control can show, paired with how that text is drawn.
class EditorTextFit : public EditorRig,
                      public ::testing::WithParamInterface<TextCase>
{
protected:
    // The control's text, or each text a box can show, as drawn where it is drawn.
    std::vector<std::pair<juce::String, DrawnText>> textsOf (juce::Component& control)
    {
        // A Label or a ToggleButton has one text; any other control is taken as a ComboBox, and
        // the reference cast throws for anything else.
        if (auto* label = dynamic_cast<juce::Label*> (&control))
            return { { label->getText(), drawnText (*label) } };
        if (auto* toggle = dynamic_cast<juce::ToggleButton*> (&control))
            return { { toggle->getButtonText(), drawnText (*toggle) } };

        auto& box = dynamic_cast<juce::ComboBox&> (control);
        std::vector<std::pair<juce::String, DrawnText>> texts;
        for (int i = 0; i < box.getNumItems(); ++i)
        {
            // Selects each item without notification, so no parameter or preset changes, and reads
            // the text through the box's own label. The box is left on its last item.
            box.setSelectedItemIndex (i, juce::dontSendNotification);
            auto& text = textOfBox (box);
            texts.push_back ({ text.getText(), drawnText (text) });
        }
        return texts;
    }
};

TEST_P (EditorTextFit, ShowsItsWholeTextAtALegibleSize)
{
    const auto& c = GetParam();
    openEditor();
    // Shows the tabs before the control is looked up, so the panel holding the control is the
    // shown one when its bounds are read.
    child<juce::TabbedComponent> ("mainTabs").setCurrentTabIndex (c.mainTab);
    child<juce::TabbedComponent> ("lowerTabs").setCurrentTabIndex (c.lowerTab);
    auto& control = c.control (*editor);
    if (c.bounds)
    {
        EXPECT_EQ (control.getBounds(), *c.bounds);
    }

    const auto texts = textsOf (control);
    // Guards against a box with no items passing with nothing checked.
    ASSERT_FALSE (texts.empty());
    for (const auto& [text, drawn] : texts)
    {
        ASSERT_TRUE (text.isNotEmpty());
        EXPECT_GE (drawn.font.getHeight(), smallestLegibleHeight) << text;
        EXPECT_LE (drawn.font.getHeight(), (float) control.getHeight()) << text;
        // Only the horizontal extent is checked against the control; the vertical fit is left to
        // drawsWhole and the font-height checks.
        EXPECT_TRUE (drawn.area.getX() >= 0 && drawn.area.getRight() <= control.getWidth()) << text << " in " << drawn.area.toString();
        EXPECT_TRUE (drawsWhole (text, drawn.font, drawn.area, drawn.justification))
            << "\"" << text << "\" at " << drawn.font.getHeight() << " px in " << drawn.area.toString();
    }
}

// One instance per entry of textCases, named through CaseName.
INSTANTIATE_TEST_SUITE_P (Controls, EditorTextFit, ::testing::ValuesIn (textCases), CaseName());

// A text too long for any legible size (here a preset name) is cut, and shows whole as the
// control's tooltip; once it fits again the tooltip goes.
using EditorCutText = EditorRig;

TEST_F (EditorCutText, ShowsWholeAsItsControlsTooltip)
{
    openEditor();
    auto& box = presetBox();
    // Four repeats make a name of over two hundred characters under a category prefix; trim drops
    // the repeat's trailing space, so the expected tooltip matches exactly.
    const auto longName = "Strings/" + juce::String::repeatedString ("An Extremely Long Preset Name That No Box Can Hold Whole ", 4).trim();
    box.addItem (longName, 1000);
    box.addItem ("Pad", 1001);
    auto& text = textOfBox (box);

    // Paints only the box's text label into a scratch image of the label's size; the tooltip is
    // read after each paint.
    auto paintText = [&text]
    {
        juce::Image image (juce::Image::ARGB, text.getWidth(), text.getHeight(), true);
        juce::Graphics g (image);
        text.paintEntireComponent (g, false);
    };

    // dontSendNotification keeps the selection from loading anything; only the text shown in the
    // box changes.
    box.setSelectedId (1000, juce::dontSendNotification);
    paintText();
    EXPECT_EQ (box.getTooltip(), longName);

    // A name short enough to fit must clear the tooltip that the long name set.
    box.setSelectedId (1001, juce::dontSendNotification);
    paintText();
    EXPECT_EQ (box.getTooltip(), "");
}
