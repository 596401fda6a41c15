/*
 * Writes the factory presets into an LV2 bundle: `write` strips preset blocks from the bundle's
 * `manifest.ttl`, appends a short entry per preset pointing at `presets.ttl`, then rewrites
 * `presets.ttl` with each preset's state. `describe` produces both kinds of block from the same
 * URI and label, so manifest and preset file agree on every subject.
 */
#include "Lv2PresetBundle.h"

namespace
{
    const juce::String pluginUri = JucePlugin_LV2URI;
    // The state property under which the wrapper stores and restores the plug-in state block.
    const juce::String stateStringUri = pluginUri + ":StateString";
    const juce::String blockSeparator = "\n\n";

    juce::String slug (const juce::String& text)
    {
        juce::String result;
        // Lower-cases and turns every character that is not a letter or digit into a hyphen, e.g.
        // "Bass & Lead" becomes "bass---lead".
        for (auto character : text.toLowerCase())
            result << (juce::CharacterFunctions::isLetterOrDigit (character) ? juce::String::charToString (character) : "-");
        return result;
    }
}

Lv2PresetBundle::Lv2PresetBundle (const juce::File& bundleFolder)
    : manifestFile (bundleFolder.getChildFile ("manifest.ttl")),
      presetFile (bundleFolder.getChildFile ("presets.ttl"))
{
}

bool Lv2PresetBundle::write (const std::vector<FactoryPresetStates::Entry>& presets, juce::String& error) const
{
    if (! manifestFile.existsAsFile())
    {
        error = "no manifest in the bundle: " + manifestFile.getFullPathName();
        return false;
    }

    // Stripping blocks with "a pset:Preset" also removes entries from an earlier run, so writing
    // twice gives the same manifest.
    const auto manifest = manifestWithoutProgramPresets (manifestFile.loadFileAsString()) + manifestEntries (presets);
    // If the manifest cannot be written, the preset file is not attempted.
    if (! manifestFile.replaceWithText (manifest) || ! presetFile.replaceWithText (presetDocument (presets)))
    {
        error = "cannot write the presets into " + manifestFile.getParentDirectory().getFullPathName();
        return false;
    }
    return true;
}

juce::String Lv2PresetBundle::presetUri (const FactoryPresetStates::Entry& preset)
{
    return "<" + pluginUri + ":preset-" + slug (preset.category) + "-" + slug (preset.name) + ">";
}

juce::String Lv2PresetBundle::describe (const FactoryPresetStates::Entry& preset, const juce::String& lastStatement)
{
    return presetUri (preset) + "\n"
           "\ta pset:Preset ;\n"
           "\tlv2:appliesTo <" + pluginUri + "> ;\n"
           "\trdfs:label \"" + preset.label().replace ("\\", "\\\\").replace ("\"", "\\\"") + "\" ;\n"
           + lastStatement + " .\n\n";
}

juce::String Lv2PresetBundle::manifestWithoutProgramPresets (const juce::String& manifest)
{
    juce::String kept;
    int start = 0;
    while (start < manifest.length())
    {
        auto end = manifest.indexOf (start, blockSeparator);
        // Each block keeps its trailing separator, so kept blocks are copied with their spacing; a
        // last block without one runs to the end.
        end = end < 0 ? manifest.length() : end + blockSeparator.length();
        const auto block = manifest.substring (start, end);
        if (! block.contains ("a pset:Preset"))
            kept << block;
        start = end;
    }
    // One blank line after the kept blocks, so the appended entries start as separate blocks.
    return kept.trimEnd() + blockSeparator;
}

juce::String Lv2PresetBundle::manifestEntries (const std::vector<FactoryPresetStates::Entry>& presets) const
{
    juce::String entries;
    for (const auto& preset : presets)
        entries << describe (preset, "\trdfs:seeAlso <" + presetFile.getFileName() + ">");
    return entries;
}

juce::String Lv2PresetBundle::presetDocument (const std::vector<FactoryPresetStates::Entry>& presets) const
{
    // Only the prefixes used by `describe` and the state statement are declared.
    juce::String document = "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                            "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                            "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                            "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                            "\n";

    // The wrapper reads the state block from the framework's own base-64 text.
    for (const auto& preset : presets)
        document << describe (preset, "\tstate:state [\n"
                                      "\t\t<" + stateStringUri + "> \"" + preset.state.toBase64Encoding() + "\"\n"
                                      "\t]");
    return document;
}
