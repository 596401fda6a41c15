/*
 * Runs the plug-in as a desktop application: settings go to an XML file named after the plug-in,
 * and the main window hosts the processor with its editor. On shutdown the plug-in state is stored
 * before the window is destroyed and the settings file is flushed. A quit request waits until any
 * open modal components have been dismissed.
 */
#include "core/StandaloneApp.h"

juce::PropertiesFile::Options StandaloneApp::settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = JucePlugin_Name;
    options.filenameSuffix = ".settings";
    options.folderName = "";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // Changes are batched and written 3 seconds after the last one.
    options.millisecondsBeforeSaving = 3000;
    return options;
}

StandaloneApp::StandaloneApp()
{
    appProperties.setStorageParameters (settingsOptions());
}

void StandaloneApp::initialise (const juce::String&)
{
    const auto background = juce::LookAndFeel::getDefaultLookAndFeel()
                                .findColour (juce::ResizableWindow::backgroundColourId);

    // The window's plug-in holder restores the saved state and device setup, opens the audio
    // device and shows the editor.
    mainWindow = std::make_unique<juce::StandaloneFilterWindow> (getApplicationName(), background,
                                                                 appProperties.getUserSettings(),
                                                                 false, juce::String(), nullptr,
                                                                 juce::Array<juce::StandalonePluginHolder::PluginInOuts>());
    mainWindow->setVisible (true);
}

void StandaloneApp::shutdown()
{
    // Every way of quitting (window close, menu, interrupt signal) stores the sound for the next start.
    if (mainWindow != nullptr)
        mainWindow->pluginHolder->savePluginState();

    // The window goes only after its state has been stored in the settings, and the file is
    // flushed last so that state is written.
    mainWindow = nullptr;
    appProperties.saveIfNeeded();
}

void StandaloneApp::systemRequestedQuit()
{
    // True when modal components were open; the quit is retried every 100 ms until none remain,
    // then it goes ahead.
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay (100, []
        {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
        return;
    }

    quit();
}

JUCE_CREATE_APPLICATION_DEFINE (StandaloneApp)
