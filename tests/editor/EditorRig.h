#pragma once

#include "core/AudioPluginAudioProcessor.h"
#include "editor/AudioPluginAudioProcessorEditor.h"
#include "support/PresetFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// What the preset bar last asked, with the callbacks through which a test answers in the user's place.
struct PresetQuestions
{
    std::optional<juce::String> offeredName;
    std::function<void (int, const juce::String&)> answerName;
    std::optional<juce::MessageBoxOptions> confirmation;
    std::function<void (int)> answerConfirmation;
};

class AnsweringDialogs : public PresetDialogs
{
public:
    explicit AnsweringDialogs (std::shared_ptr<PresetQuestions> questionsToRecord)
        : questions (std::move (questionsToRecord)) {}

    void askForPresetName (const juce::String& initialName,
                           std::function<void (int, const juce::String&)> onClosed) override
    {
        questions->offeredName = initialName;
        questions->answerName = std::move (onClosed);
    }

    void askToConfirm (const juce::MessageBoxOptions& options, std::function<void (int)> onClosed) override
    {
        questions->confirmation = options;
        questions->answerConfirmation = std::move (onClosed);
    }

private:
    std::shared_ptr<PresetQuestions> questions;
};

// A processor over an emptied preset folder, and its editor (opened on request, so that a test
// can fill the folder first) with dialogs the test answers.
class EditorRig : public ::testing::Test
{
protected:
    AudioPluginAudioProcessorEditor& openEditor();

    // The editor's direct child with this component ID (the member's name), as a T.
    template <typename T>
    T& child (const juce::String& componentId)
    {
        auto* found = dynamic_cast<T*> (editor->findChildWithID (componentId));
        if (found == nullptr)
            throw std::runtime_error ("no child " + componentId.toStdString() + " of the expected type");
        return *found;
    }

    juce::ComboBox& presetBox() { return child<juce::ComboBox> ("presetBox"); }
    juce::StringArray presetItems();
    juce::String selectedPresetText();
    // Picks the item with this text as the user does, which loads it.
    void pickPreset (const juce::String& itemText);
    void clickSave() { child<juce::TextButton> ("saveButton").onClick(); }
    void clickDelete() { child<juce::TextButton> ("deleteButton").onClick(); }

    // Saves the current sound as a preset with F1_CUTOFF at cutoffHz, which tells presets apart.
    void writePreset (const juce::String& name, const juce::String& category, float cutoffHz);
    float cutoff();
    void setCutoff (float hz);
    // Paths below the preset folder of every preset file, sorted.
    juce::StringArray presetFiles();

    AudioPluginAudioProcessor processor;
    juce::File presetFolder = emptyPresetFolder(); // without the factory presets a new folder gets
    std::unique_ptr<AudioPluginAudioProcessorEditor> editor;
    std::shared_ptr<PresetQuestions> questions = std::make_shared<PresetQuestions>();
};
