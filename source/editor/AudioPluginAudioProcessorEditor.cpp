#include "editor/AudioPluginAudioProcessorEditor.h"

#include "core/AudioPluginAudioProcessor.h"
#include "parameters/ParameterChoices.h"
#include "parameters/ParameterIds.h"

namespace
{
    const juce::Colour background { 0xff000000 };
    const juce::Colour engineTabColour { 0xff181818 };
    const juce::Colour otherTabColour { 0xff555555 };

    constexpr int headerHeight = 80;
    constexpr int bottomBarHeight = 35;
    constexpr float upperRowShare = 0.45f;
    constexpr int filterSectionWidth = 360;
    constexpr int modStripHeight = 100;
    constexpr int lfoTabIndex = 2;
    constexpr int powerSwitchSize = 22;
    constexpr int voiceModeWidth = 120, deleteWidth = 70, saveWidth = 70, presetBoxWidth = 200;

    const juce::String presetExtension { ".preset" };

    juce::String engineOnId (int engineIndex)
    {
        return ParameterIds::engine (engineIndex) + ParameterIds::EngineSuffix::on;
    }

    // Category and name from the save dialog's text: "Bass/Wobble" is Wobble in the category
    // Bass; only the first "/" separates, and both parts are trimmed.
    std::pair<juce::String, juce::String> categoryAndName (const juce::String& entered)
    {
        if (! entered.containsChar ('/'))
            return { {}, entered };

        return { entered.upToFirstOccurrenceOf ("/", false, false).trim(),
                 entered.fromFirstOccurrenceOf ("/", false, false).trim() };
    }

    // An item shows a preset's path below the preset folder. It shows the preset called name
    // when the whole text is that name, or when the text ends in a separator followed by it: a
    // saved name may hold further separators ("Bass/Sub/Wobble" is "Sub/Wobble" in Bass), a
    // loaded one never does (loading that file names it "Wobble").
    bool itemShowsPreset (const juce::String& itemText, const juce::String& name)
    {
        return itemText == name || itemText.endsWith (juce::File::getSeparatorString() + name);
    }
}

AudioPluginAudioProcessorEditor::AudioPluginAudioProcessorEditor (AudioPluginAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner),
      processorRef (owner),
      spectrumAnalyzer (owner),
      oscilloscope (owner),
      engine1Panel (owner.parameters, ParameterIds::engine (0), owner.modMatrix),
      engine2Panel (owner.parameters, ParameterIds::engine (1), owner.modMatrix),
      keyboardTab (owner.parameters, owner.keyboardState),
      envelopeTab (owner.parameters),
      lfoTab (owner.parameters, owner, owner.modMatrix),
      filterSection (owner.parameters, owner.modMatrix),
      fxPanel (owner.parameters, owner.modMatrix),
      modStrip (owner.modMatrix, owner),
      engine1On (owner.parameters.getRawParameterValue (engineOnId (0))),
      engine2On (owner.parameters.getRawParameterValue (engineOnId (1)))
{
    // Every control of the window, and each tab's content as it comes to the front, draws
    // its text fitted to its bounds.
    setLookAndFeel (&fittedTextLook);

    addTabs();

    spectrumAnalyzer.setComponentID ("spectrumAnalyzer");
    oscilloscope.setComponentID ("oscilloscope");
    addAndMakeVisible (spectrumAnalyzer);
    addAndMakeVisible (oscilloscope);

    lowerTabs.setComponentID ("lowerTabs");
    keyboardTab.setComponentID ("keyboardTab");
    envelopeTab.setComponentID ("envelopeTab");
    lfoTab.setComponentID ("lfoTab");
    lowerTabs.addTab ("Keyboard", otherTabColour, &keyboardTab, false);
    lowerTabs.addTab ("Envelopes", otherTabColour, &envelopeTab, false);
    lowerTabs.addTab ("LFOs", otherTabColour, &lfoTab, false);
    addAndMakeVisible (lowerTabs);

    addVoiceModeBox();

    filterSection.setComponentID ("filterSection");
    addAndMakeVisible (filterSection);

    // paint() covers every pixel, so the window behind the editor need not be drawn first
    // whenever a panel repaints.
    setOpaque (true);
    setSize (editorWidth, editorHeight);
    startTimer (timerIntervalMs);

    addPresetBar();

    modStrip.setComponentID ("modStrip");
    // A tile's body opens the LFO panels, whichever source the tile shows.
    modStrip.onModulatorClicked = [this] (int) { lowerTabs.getTabbedButtonBar().setCurrentTabIndex (lfoTabIndex); };
    addAndMakeVisible (modStrip);

    refreshPresetList();
}

AudioPluginAudioProcessorEditor::~AudioPluginAudioProcessorEditor()
{
    stopTimer();
    setLookAndFeel (nullptr);
}

void AudioPluginAudioProcessorEditor::addTabs()
{
    mainTabs.setComponentID ("mainTabs");
    mainTabs.addTab ("Engine 1", engineTabColour, &engine1Panel, false);
    mainTabs.addTab ("Engine 2", engineTabColour, &engine2Panel, false);
    mainTabs.addTab ("FX", otherTabColour, &fxPanel, false);
    addAndMakeVisible (mainTabs);

    installPowerSwitch (0, engineOnId (0), engine1PowerAttachment);
    installPowerSwitch (1, engineOnId (1), engine2PowerAttachment);
    installPowerSwitch (2, ParameterIds::fxOn, fxPowerAttachment);
}

void AudioPluginAudioProcessorEditor::installPowerSwitch (int tabIndex, const juce::String& parameterId,
                                                          std::unique_ptr<ButtonAttachment>& attachment)
{
    auto* tabButton = mainTabs.getTabbedButtonBar().getTabButton (tabIndex);
    if (tabButton == nullptr)
        return;

    // The tab button owns the switch; the attachment, an editor member, is destroyed before the tabs.
    auto powerSwitch = std::make_unique<juce::ToggleButton>();
    powerSwitch->setSize (powerSwitchSize, powerSwitchSize);
    attachment = std::make_unique<ButtonAttachment> (processorRef.parameters, parameterId, *powerSwitch);
    tabButton->setExtraComponent (powerSwitch.release(), juce::TabBarButton::beforeText);
}

void AudioPluginAudioProcessorEditor::addVoiceModeBox()
{
    // Item k + 1 stands for the choice index k.
    static_assert (ParameterChoices::indexOf (ParameterChoices::VoiceMode::poly16) == 5);
    voiceModeBox.addItemList ({ "Mono", "Legato", "Poly 2", "Poly 4", "Poly 8", "Poly 16" }, 1);
    voiceModeBox.setJustificationType (juce::Justification::centred);
    voiceModeBox.setComponentID ("voiceModeBox");
    addAndMakeVisible (voiceModeBox);
    voiceModeAttachment = std::make_unique<ComboBoxAttachment> (processorRef.parameters, ParameterIds::voiceMode, voiceModeBox);
}

void AudioPluginAudioProcessorEditor::addPresetBar()
{
    presetBox.setComponentID ("presetBox");
    addAndMakeVisible (presetBox);
    presetBox.onChange = [this] { loadSelectedPreset(); };

    saveButton.setComponentID ("saveButton");
    addAndMakeVisible (saveButton);
    saveButton.onClick = [this] { showSaveDialog(); };

    deleteButton.setComponentID ("deleteButton");
    addAndMakeVisible (deleteButton);
    deleteButton.onClick = [this] { confirmDeletePreset(); };
}

void AudioPluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void AudioPluginAudioProcessorEditor::resized()
{
    auto area = getLocalBounds();

    auto header = area.removeFromTop (headerHeight).reduced (4);
    spectrumAnalyzer.setBounds (header.removeFromLeft (header.getWidth() / 2).reduced (3));
    oscilloscope.setBounds (header.reduced (3));

    auto bottomBar = area.removeFromBottom (bottomBarHeight);
    voiceModeBox.setBounds (bottomBar.removeFromRight (voiceModeWidth).reduced (5));
    deleteButton.setBounds (bottomBar.removeFromRight (deleteWidth).reduced (5));
    saveButton.setBounds (bottomBar.removeFromRight (saveWidth).reduced (5));
    presetBox.setBounds (bottomBar.removeFromRight (presetBoxWidth).reduced (5));

    auto upperRow = area.removeFromTop ((int) ((float) area.getHeight() * upperRowShare)).reduced (5);
    filterSection.setBounds (upperRow.removeFromRight (filterSectionWidth));
    upperRow.removeFromRight (5);
    mainTabs.setBounds (upperRow);

    modStrip.setBounds (area.removeFromTop (modStripHeight).reduced (5));
    lowerTabs.setBounds (area.reduced (5));
}

void AudioPluginAudioProcessorEditor::timerCallback()
{
    greyOutUnlessOn (engine1Panel, engine1On);
    greyOutUnlessOn (engine2Panel, engine2On);
    handKeyboardFocusOnceShowing();
}

bool AudioPluginAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    // A key arrives here when the focused control and its panels had no use for it: a text
    // field keeps the letters it is typed, a knob or box its arrow keys. The keyboard tab plays
    // the rest whether it is in front or not, so notes can be held while another tab is edited.
    return keyboardTab.keyPressed (key);
}

void AudioPluginAudioProcessorEditor::greyOutUnlessOn (juce::Component& panel, const std::atomic<float>* onSwitch)
{
    if (onSwitch != nullptr)
        panel.setEnabled (onSwitch->load() > 0.5f);
}

void AudioPluginAudioProcessorEditor::handKeyboardFocusOnceShowing()
{
    // The window is not on screen when the editor is built, and while no control of it has the
    // focus, keys go to the window around the editor and play nothing: the keyboard tab takes
    // the focus once it shows. A window that the system has not focused yet takes no focus;
    // the next tick tries again, until the tab has had the focus once.
    if (keyboardFocusHanded || ! keyboardTab.isShowing())
        return;

    keyboardTab.grabKeyboardFocus();
    keyboardFocusHanded = keyboardTab.hasKeyboardFocus (false);
}

PresetManager& AudioPluginAudioProcessorEditor::presetManager()
{
    return processorRef.getPresetManager();
}

void AudioPluginAudioProcessorEditor::setPresetDialogs (std::unique_ptr<PresetDialogs> dialogs)
{
    presetDialogs = std::move (dialogs);
}

void AudioPluginAudioProcessorEditor::refreshPresetList()
{
    presetBox.clear (juce::dontSendNotification);
    listedPresets = PresetManager::listPresets();

    const auto folder = PresetManager::getPresetFolder();
    for (int k = 0; k < listedPresets.size(); ++k)
    {
        const auto text = listedPresets.getReference (k).getRelativePathFrom (folder)
                              .upToLastOccurrenceOf (presetExtension, false, false);
        if (text.isNotEmpty())
            presetBox.addItem (text, k + 1);
    }

    selectCurrentPreset();
}

void AudioPluginAudioProcessorEditor::selectCurrentPreset()
{
    // Exactly the current name: "Bass" must not select "Sub Bass".
    const auto& current = presetManager().getCurrentPresetName();
    if (current.isEmpty())
        return;

    for (int i = 0; i < presetBox.getNumItems(); ++i)
    {
        if (itemShowsPreset (presetBox.getItemText (i), current))
        {
            presetBox.setSelectedId (presetBox.getItemId (i), juce::dontSendNotification);
            return;
        }
    }
}

juce::File AudioPluginAudioProcessorEditor::selectedPresetFile()
{
    const int index = presetBox.getSelectedId() - 1;
    if (! juce::isPositiveAndBelow (index, listedPresets.size()))
        return {};

    // The folder changed since the box was filled (another instance, the user's file manager):
    // show what is there now rather than act on whatever took the item's place.
    const auto file = listedPresets[index];
    if (! file.existsAsFile())
    {
        refreshPresetList();
        return {};
    }
    return file;
}

void AudioPluginAudioProcessorEditor::loadSelectedPreset()
{
    const auto file = selectedPresetFile();
    if (file != juce::File())
        presetManager().loadPreset (file);
}

void AudioPluginAudioProcessorEditor::showSaveDialog()
{
    presetDialogs->askForPresetName (presetManager().getCurrentPresetName(),
                                     [editor = SafePointer<AudioPluginAudioProcessorEditor> (this)] (int result, const juce::String& name)
                                     {
                                         if (editor != nullptr)
                                             editor->savePresetAs (result, name);
                                     });
}

void AudioPluginAudioProcessorEditor::savePresetAs (int dialogResult, const juce::String& enteredName)
{
    const auto entered = enteredName.trim();
    if (dialogResult != PresetDialogs::saveResult || entered.isEmpty())
        return;

    const auto [category, name] = categoryAndName (entered);
    presetManager().savePreset (name, category);
    refreshPresetList();
}

juce::MessageBoxOptions AudioPluginAudioProcessorEditor::deleteConfirmationFor (const juce::File& file)
{
    return juce::MessageBoxOptions()
        .withIconType (juce::MessageBoxIconType::WarningIcon)
        .withTitle ("Delete Preset")
        .withMessage ("Are you sure you want to delete \"" + file.getFileNameWithoutExtension() + "\"?")
        .withButton ("Delete")
        .withButton ("Cancel")
        .withAssociatedComponent (this);
}

void AudioPluginAudioProcessorEditor::confirmDeletePreset()
{
    const auto file = selectedPresetFile();
    if (file == juce::File())
        return;

    presetDialogs->askToConfirm (deleteConfirmationFor (file),
                                 [editor = SafePointer<AudioPluginAudioProcessorEditor> (this), file] (int result)
                                 {
                                     if (editor != nullptr)
                                         editor->deletePresetOnConfirmation (result, file);
                                 });
}

void AudioPluginAudioProcessorEditor::deletePresetOnConfirmation (int dialogResult, const juce::File& file)
{
    // The first of the box's two buttons, "Delete", closes it with 1.
    if (dialogResult != 1)
        return;

    presetManager().deletePreset (file);
    refreshPresetList();
}
