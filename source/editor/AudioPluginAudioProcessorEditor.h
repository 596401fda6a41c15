#pragma once

#include "editor/EngineComponent.h"
#include "editor/EnvelopeTabComponent.h"
#include "editor/FittedTextLookAndFeel.h"
#include "editor/FilterSection.h"
#include "editor/FxComponent.h"
#include "editor/KeyboardTabComponent.h"
#include "editor/LfoTabComponent.h"
#include "editor/PresetBox.h"
#include "editor/PresetDialogs.h"
#include "editor/routing/ModRoutingStripComponent.h"
#include "visualisers/DisplayRefreshDriver.h"
#include "visualisers/OscilloscopeComponent.h"
#include "visualisers/SharedTimer.h"
#include "visualisers/SpectrumAnalyzerComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>
#include <memory>

class AudioPluginAudioProcessor;
class PresetManager;

// The synthesiser's window: a fixed 1300 x 800 editor with the spectrum and oscilloscope
// header, the engine and effect tabs (each with its power switch in the tab header), the filter
// column, the route strip, the lower tabs and the bottom bar with the preset controls and the
// voice mode. Panels of switched-off engines are greyed out by a 33 ms timer.
class AudioPluginAudioProcessorEditor : public juce::AudioProcessorEditor,
                                        public SharedTimer
{
public:
    static constexpr int editorWidth = 1300;
    static constexpr int editorHeight = 800;
    static constexpr int timerIntervalMs = 33;

    explicit AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor& owner);
    ~AudioPluginAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    // Letter keys that no control used, from whichever tab is in front, play the keyboard tab's notes.
    bool keyPressed (const juce::KeyPress& key) override;

    // The preset bar's actions: fill the box from the preset folder, load the picked preset,
    // save under a name the user enters, delete the selected preset once the user confirms.
    void refreshPresetList();
    void loadSelectedPreset();
    void showSaveDialog();
    void confirmDeletePreset();

    // Replaces the dialogs the preset bar opens (the default shows alert windows).
    void setPresetDialogs (std::unique_ptr<PresetDialogs> dialogs);

    // The question confirmDeletePreset asks before deleting file.
    juce::MessageBoxOptions deleteConfirmationFor (const juce::File& file);

private:
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    void addTabs();
    void installPowerSwitch (int tabIndex, const juce::String& parameterId, std::unique_ptr<ButtonAttachment>& attachment);
    void addVoiceModeBox();
    void addPresetBar();
    static void greyOutUnlessOn (juce::Component& panel, const std::atomic<float>* onSwitch);
    void handKeyboardFocusOnceShowing();

    void savePresetAs (int dialogResult, const juce::String& enteredName);
    void deletePresetOnConfirmation (int dialogResult, const juce::File& file);
    // The file the selected item showed when the box was filled, or no file when none is selected.
    // The file the selected item showed when the box was filled; none when nothing is selected
    // or that file has gone (the box is then refilled).
    juce::File selectedPresetFile();
    void selectCurrentPreset();
    PresetManager& presetManager();

    AudioPluginAudioProcessor& processorRef;

    // Declared before every control, so it outlives them all.
    FittedTextLookAndFeel fittedTextLook;

    SpectrumAnalyzerComponent spectrumAnalyzer;
    OscilloscopeComponent oscilloscope;
    juce::TabbedComponent mainTabs { juce::TabbedButtonBar::TabsAtTop };
    EngineComponent engine1Panel;
    EngineComponent engine2Panel;
    juce::TabbedComponent lowerTabs { juce::TabbedButtonBar::TabsAtTop };
    KeyboardTabComponent keyboardTab;
    EnvelopeTabComponent envelopeTab;
    LfoTabComponent lfoTab;
    juce::ComboBox voiceModeBox;
    std::unique_ptr<ComboBoxAttachment> voiceModeAttachment;
    FilterSection filterSection;
    FxComponent fxPanel;
    ModRoutingStripComponent modStrip;
    std::unique_ptr<ButtonAttachment> engine1PowerAttachment, engine2PowerAttachment, fxPowerAttachment;
    PresetBox presetBox;
    juce::TextButton saveButton { "Save" };
    juce::TextButton deleteButton { "Delete" };

    // The files behind presetBox's items: item ID k + 1 shows listedPresets[k].
    juce::Array<juce::File> listedPresets;
    std::unique_ptr<PresetDialogs> presetDialogs = std::make_unique<PresetDialogs>();

    const std::atomic<float>* engine1On = nullptr;
    const std::atomic<float>* engine2On = nullptr;
    bool keyboardFocusHanded = false;

    // The panels' refresh timers follow the display's refresh while the window shows.
    DisplayRefreshDriver displayRefresh { *this };

    // Shows the whole text of a caption or box cut short for want of room.
    juce::TooltipWindow tooltipWindow { this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioPluginAudioProcessorEditor)
};
