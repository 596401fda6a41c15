#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// A minimal LV2 host on lilv, the reference host library: it loads one bundle, instantiates the
// plug-in with the features a DAW gives it, runs it block by block with MIDI, saves and restores
// its state and applies presets as hosts do, and keeps the parameter values the plug-in
// announced (patch:Set messages on its output port), which is all a host's generic controls
// know of them.
class LilvHost
{
public:
    LilvHost (const juce::File& bundle, const juce::String& pluginUri, double sampleRate, int blockSize);
    ~LilvHost();

    bool isRunning() const noexcept { return instance != nullptr; }

    // Runs one block of at most the block size; the output gets the plug-in's audio.
    void run (const juce::MidiBuffer& midi, juce::AudioBuffer<float>& output, int numSamples);

    // Parameter identifier -> the last value the plug-in announced for it.
    const std::map<juce::String, float>& announcedValues() const noexcept { return announced; }
    void forgetAnnouncedValues() { announced.clear(); }

    // Labels of every preset the bundle lists for the plug-in.
    juce::StringArray presetLabels();
    bool applyPreset (const juce::String& label);

    // The instance's state as a host stores it in a session, and restoring one.
    LilvState* saveState();
    void restoreState (const LilvState& state);

    // What the plug-in's description says of one parameter, as a host reads it.
    struct ParameterDescription
    {
        juce::String label, range;
        float minimum = 0, maximum = 0, defaultValue = 0;
        bool toggled = false, enumeration = false;
        std::map<float, juce::String> scalePoints; // value -> label
    };
    std::optional<ParameterDescription> describeParameter (const juce::String& parameterId);
    // Identifiers of every parameter the plug-in declares writable.
    juce::StringArray writableParameters();

private:
    struct UridMap;
    struct Ports;

    void readAnnouncements();
    float numberOf (const LilvNode* subject, const char* predicateUri);
    juce::String textOf (const LilvNode* subject, const char* predicateUri);
    bool holds (const LilvNode* subject, const char* predicateUri, const char* objectUri);
    LilvNode* uri (const juce::String& text);

    const juce::String pluginUri;
    std::unique_ptr<UridMap> urids;
    std::unique_ptr<Ports> ports;
    LilvWorld* world = nullptr;
    const LilvPlugin* plugin = nullptr;
    LilvInstance* instance = nullptr;
    std::map<juce::String, float> announced;
};
