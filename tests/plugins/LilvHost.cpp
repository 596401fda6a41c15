/*
 * Hosts one LV2 plug-in through lilv for tests. The constructor loads the bundle into a lilv
 * world, instantiates the plug-in with the URID map, unmap, options and bounded-block features
 * held in UridMap, connects every port to a buffer in Ports and activates the instance. run forges
 * incoming MIDI into the atom input buffer, runs the instance, copies the audio port buffers to
 * the output and parses patch:Set messages from the atom output into the announced map. Preset,
 * state and parameter queries read the plug-in's RDF description from the same world through the
 * numberOf, textOf, holds and uri helpers. Preset and state calls hand the plug-in and instance
 * straight to lilv, so they need isRunning() to be true.
 */
#include "LilvHost.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/midi/midi.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>

#include <limits>
#include <string>

namespace
{
    const char* const rdfValue = "http://www.w3.org/1999/02/22-rdf-syntax-ns#value";
    const char* const rdfsLabel = "http://www.w3.org/2000/01/rdf-schema#label";
    const char* const rdfsRange = "http://www.w3.org/2000/01/rdf-schema#range";
    // 1 << 18 is 262144 bytes per atom buffer, used both to size the port buffers and as the
    // capacity given to the forge and to the plug-in.
    constexpr size_t atomBufferBytes = 1 << 18; // room for every parameter's announcement at once

    // Port-value callback for saving state: returning null for every port leaves port values out
    // of the saved state, so only what the plug-in's state interface stores is kept.
    const void* noPortValue (const char*, void*, uint32_t*, uint32_t*) { return nullptr; }
    // Port-value callback for restoring state: any port values in a state are dropped, so the
    // control ports keep the values the constructor set.
    void ignorePortValue (const char*, void*, const void*, uint32_t, uint32_t) {}
}

// The URID map and the features and options a DAW hands to a new instance.
struct LilvHost::UridMap
{
    // Runs after every member is initialised, so map() can already append to uris; the first two
    // URIs mapped here get URIDs 1 and 2.
    explicit UridMap (int blockSize) : maxBlockLength (blockSize)
    {
        options[0] = { LV2_OPTIONS_INSTANCE, 0, map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t),
                       map (LV2_ATOM__Int), &maxBlockLength };
        // An all-zero option ends the list, as the options feature requires.
        options[1] = { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr };
    }

    // Linear search over the URIs seen so far; a URI's URID is its index plus one, because URID 0
    // means "no URID" in LV2. The first URI ever mapped gets 1, and mapping the same text again
    // returns the same number.
    LV2_URID map (const char* uri)
    {
        for (size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri)
                return (LV2_URID) (i + 1);
        uris.emplace_back (uri);
        return (LV2_URID) uris.size();
    }

    // Inverse of map: 0 and any number above the count of mapped URIs give nullptr.
    const char* unmap (LV2_URID urid) const
    {
        return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
    }

    std::vector<std::string> uris;
    // The options array points at this field, so the plug-in reads the block length from here;
    // UridMap lives behind a unique_ptr, which keeps this address and the handles below fixed.
    int32_t maxBlockLength;
    // The C callbacks get this object back through the handle and forward to map and unmap.
    LV2_URID_Map mapData { this, [] (LV2_URID_Map_Handle self, const char* uri) { return static_cast<UridMap*> (self)->map (uri); } };
    LV2_URID_Unmap unmapData { this, [] (LV2_URID_Unmap_Handle self, LV2_URID urid) { return static_cast<UridMap*> (self)->unmap (urid); } };
    LV2_Options_Option options[2];
    LV2_Feature mapFeature { LV2_URID__map, &mapData };
    LV2_Feature unmapFeature { LV2_URID__unmap, &unmapData };
    LV2_Feature optionsFeature { LV2_OPTIONS__options, options };
    LV2_Feature boundedBlockFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    // LV2 feature arrays end with a null pointer; the bounded-block feature carries no data and
    // only states that blocks never exceed maxBlockLength.
    const LV2_Feature* features[5] { &mapFeature, &unmapFeature, &optionsFeature, &boundedBlockFeature, nullptr };
};

// The buffers every port of the plug-in is connected to.
struct LilvHost::Ports
{
    std::vector<std::vector<float>> audioOutputs;
    std::vector<float> controls;
    // uint64_t elements keep the atom buffers 8-byte aligned, as atoms need; 262144 / 8 gives
    // 32768 elements.
    std::vector<uint64_t> events { std::vector<uint64_t> (atomBufferBytes / sizeof (uint64_t)) };
    std::vector<uint64_t> notifications { std::vector<uint64_t> (atomBufferBytes / sizeof (uint64_t)) };
};

LilvHost::LilvHost (const juce::File& bundle, const juce::String& uriOfPlugin, double sampleRate, int blockSize)
    : pluginUri (uriOfPlugin), urids (std::make_unique<UridMap> (blockSize)), ports (std::make_unique<Ports>())
{
    world = lilv_world_new();
    // lilv expects a bundle URI that ends in a slash, hence the appended "/".
    auto* bundleUri = lilv_new_file_uri (world, nullptr, (bundle.getFullPathName() + "/").toRawUTF8());
    lilv_world_load_bundle (world, bundleUri);
    lilv_node_free (bundleUri);

    auto* pluginNode = uri (pluginUri);
    plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), pluginNode);
    lilv_node_free (pluginNode);
    // Returning early here or below leaves instance null, which isRunning() reports and the
    // destructor skips.
    if (plugin == nullptr)
        return;

    instance = lilv_plugin_instantiate (plugin, sampleRate, urids->features);
    if (instance == nullptr)
        return;

    auto* audioPort = uri (LV2_CORE__AudioPort);
    auto* atomPort = uri (LV2_ATOM__AtomPort);
    auto* inputPort = uri (LV2_CORE__InputPort);
    const auto numPorts = lilv_plugin_get_num_ports (plugin);
    // One float per port, so every port index has a fallback buffer even when it is not a control
    // port.
    ports->controls.resize (numPorts);
    // Reserved for the worst case of every port being audio, so the outer vector does not
    // reallocate while ports are being connected.
    ports->audioOutputs.reserve (numPorts);

    for (uint32_t index = 0; index < numPorts; ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);
        const bool input = lilv_port_is_a (plugin, port, inputPort);
        void* buffer = &ports->controls[index];

        if (lilv_port_is_a (plugin, port, audioPort))
            buffer = ports->audioOutputs.emplace_back ((size_t) blockSize, 0.0f).data();
        else if (lilv_port_is_a (plugin, port, atomPort))
            buffer = (input ? ports->events : ports->notifications).data();
        else
        {
            // Control ports (enabled, free-wheeling, latency) start at their defaults.
            LilvNode* defaultValue = nullptr;
            // Only the default is asked for; minimum and maximum are not needed.
            lilv_port_get_range (plugin, port, &defaultValue, nullptr, nullptr);
            // A port without a declared default starts at 0.
            ports->controls[index] = defaultValue != nullptr ? lilv_node_as_float (defaultValue) : 0.0f;
            lilv_node_free (defaultValue);
        }
        lilv_instance_connect_port (instance, index, buffer);
    }

    lilv_node_free (audioPort);
    lilv_node_free (atomPort);
    lilv_node_free (inputPort);
    // Activated only after every port has a buffer.
    lilv_instance_activate (instance);
}

LilvHost::~LilvHost()
{
    if (instance != nullptr)
    {
        // The instance is deactivated before it is freed, and the world goes last because the
        // plug-in and its nodes belong to it.
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }
    lilv_world_free (world);
}

void LilvHost::run (const juce::MidiBuffer& midi, juce::AudioBuffer<float>& output, int numSamples)
{
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, &urids->mapData);
    // The sequence is rebuilt from the start of the input buffer on every block, so events never
    // carry over between blocks.
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (ports->events.data()), atomBufferBytes);
    LV2_Atom_Forge_Frame sequence;
    // Unit 0 stamps each event in audio frames.
    lv2_atom_forge_sequence_head (&forge, &sequence, 0);
    const auto midiEvent = urids->map (LV2_MIDI__MidiEvent);
    for (const auto event : midi)
    {
        // Each MIDI event becomes a frame time, an atom header typed midi:MidiEvent and the raw
        // bytes; the forge pads each event to 8 bytes.
        lv2_atom_forge_frame_time (&forge, event.samplePosition);
        lv2_atom_forge_atom (&forge, (uint32_t) event.numBytes, midiEvent);
        lv2_atom_forge_write (&forge, event.data, (uint32_t) event.numBytes);
    }
    // Closing the frame writes the sequence's final size into its header.
    lv2_atom_forge_pop (&forge, &sequence);

    auto* notifications = reinterpret_cast<LV2_Atom*> (ports->notifications.data());
    // Before each run the host marks the whole output buffer as an empty chunk of this size,
    // telling the plug-in how much room it has; without the reset the previous block's sequence
    // size would be taken as the capacity.
    notifications->size = (uint32_t) (atomBufferBytes - sizeof (LV2_Atom));
    notifications->type = urids->map (LV2_ATOM__Chunk);

    // numSamples must not exceed the block size, since every audio buffer holds exactly that many
    // samples.
    lilv_instance_run (instance, (uint32_t) numSamples);

    // Only as many channels as both the output and the plug-in's audio ports have are copied;
    // other output channels are left untouched.
    for (int channel = 0; channel < output.getNumChannels() && channel < (int) ports->audioOutputs.size(); ++channel)
        output.copyFrom (channel, 0, ports->audioOutputs[(size_t) channel].data(), numSamples);
    readAnnouncements();
}

void LilvHost::readAnnouncements()
{
    // After run the plug-in has replaced the chunk with a sequence of events.
    const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*> (ports->notifications.data());
    const auto object = urids->map (LV2_ATOM__Object);
    const auto patchSet = urids->map (LV2_PATCH__Set);
    const juce::String prefix = pluginUri + ":";

    LV2_ATOM_SEQUENCE_FOREACH (sequence, event)
    {
        const auto* message = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
        // The atom type is checked before otype is read, so a non-object event is skipped without
        // its body being read as an object.
        if (event->body.type != object || message->body.otype != patchSet)
            continue;

        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        lv2_atom_object_get (message, urids->map (LV2_PATCH__property), &property, urids->map (LV2_PATCH__value), &value, 0);
        // The property must be a URID atom, since its body is unmapped to a URI below.
        if (property == nullptr || value == nullptr || property->type != urids->map (LV2_ATOM__URID))
            continue;

        // value + 1 skips the 8-byte atom header to the body.
        const auto* body = value + 1;
        float number = 0.0f;
        if (value->type == urids->map (LV2_ATOM__Float))
            number = *reinterpret_cast<const float*> (body);
        else if (value->type == urids->map (LV2_ATOM__Bool) || value->type == urids->map (LV2_ATOM__Int))
            number = (float) *reinterpret_cast<const int32_t*> (body);
        else
            continue;

        const juce::String name (urids->unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body));
        // The key is the property URI without "<plugin URI>:", so "<plugin URI>:POLY_MODE" is
        // stored as "POLY_MODE"; a later message for the same property, in this block or a later
        // one, overwrites the earlier value.
        announced[name.fromFirstOccurrenceOf (prefix, false, false)] = number;
    }
}

juce::StringArray LilvHost::presetLabels()
{
    juce::StringArray labels;
    auto* presetClass = uri (LV2_PRESETS__Preset);
    // Presets are the resources the world relates to the plug-in with the class pset:Preset.
    auto* presets = lilv_plugin_get_related (plugin, presetClass);
    LILV_FOREACH (nodes, i, presets)
    {
        const auto* preset = lilv_nodes_get (presets, i);
        // Each preset's own data is loaded into the world so its rdfs:label can be read; a preset
        // without one contributes an empty label.
        lilv_world_load_resource (world, preset);
        labels.add (textOf (preset, rdfsLabel));
    }
    lilv_nodes_free (presets);
    lilv_node_free (presetClass);
    return labels;
}

bool LilvHost::applyPreset (const juce::String& label)
{
    bool applied = false;
    auto* presetClass = uri (LV2_PRESETS__Preset);
    auto* presets = lilv_plugin_get_related (plugin, presetClass);
    // Every preset is still loaded after a match; only the first one whose label matches and whose
    // state loads is applied, so later presets with the same label are ignored.
    LILV_FOREACH (nodes, i, presets)
    {
        const auto* preset = lilv_nodes_get (presets, i);
        lilv_world_load_resource (world, preset);
        if (applied || textOf (preset, rdfsLabel) != label)
            continue;

        if (auto* state = lilv_state_new_from_world (world, &urids->mapData, preset))
        {
            restoreState (*state);
            lilv_state_free (state);
            applied = true;
        }
    }
    lilv_nodes_free (presets);
    lilv_node_free (presetClass);
    // False when no preset has the label or no matching preset's state could be built.
    return applied;
}

LilvState* LilvHost::saveState()
{
    // The caller owns the returned state and frees it with lilv_state_free; no file, copy, link or
    // save directories are passed, and the flags ask for plain, portable property values.
    return lilv_state_new_from_instance (plugin, instance, &urids->mapData, nullptr, nullptr, nullptr, nullptr,
                                         noPortValue, nullptr, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
                                         urids->features);
}

void LilvHost::restoreState (const LilvState& state)
{
    // Flags are 0, and the host's features are passed again for the plug-in's restore call.
    lilv_state_restore (&state, instance, ignorePortValue, nullptr, 0, urids->features);
}

std::optional<LilvHost::ParameterDescription> LilvHost::describeParameter (const juce::String& parameterId)
{
    // A parameter's URI is the plug-in URI, a colon and its identifier, the same form
    // readAnnouncements strips.
    auto* property = uri (pluginUri + ":" + parameterId);
    // Only a resource typed lv2:Parameter in the loaded description counts; anything else gives
    // nullopt.
    if (! holds (property, "http://www.w3.org/1999/02/22-rdf-syntax-ns#type", LV2_CORE_PREFIX "Parameter"))
    {
        lilv_node_free (property);
        return std::nullopt;
    }

    ParameterDescription description;
    description.label = textOf (property, rdfsLabel);
    description.range = textOf (property, rdfsRange);
    // A bound or default the description lacks comes back as NaN, so a comparison with the
    // expected value fails.
    description.minimum = numberOf (property, LV2_CORE__minimum);
    description.maximum = numberOf (property, LV2_CORE__maximum);
    description.defaultValue = numberOf (property, LV2_CORE__default);
    description.toggled = holds (property, LV2_CORE__portProperty, LV2_CORE__toggled);
    description.enumeration = holds (property, LV2_CORE__portProperty, LV2_CORE__enumeration);

    auto* scalePoint = uri (LV2_CORE__scalePoint);
    auto* points = lilv_world_find_nodes (world, property, scalePoint, nullptr);
    LILV_FOREACH (nodes, i, points)
    {
        const auto* point = lilv_nodes_get (points, i);
        // Scale points are keyed by their rdf:value, and a repeated value keeps the last label
        // found.
        description.scalePoints[numberOf (point, rdfValue)] = textOf (point, rdfsLabel);
    }
    lilv_nodes_free (points);
    lilv_node_free (scalePoint);
    lilv_node_free (property);
    return description;
}

juce::StringArray LilvHost::writableParameters()
{
    juce::StringArray identifiers;
    auto* pluginNode = uri (pluginUri);
    auto* writable = uri (LV2_PATCH__writable);
    auto* properties = lilv_world_find_nodes (world, pluginNode, writable, nullptr);
    LILV_FOREACH (nodes, i, properties)
        identifiers.add (juce::String (lilv_node_as_uri (lilv_nodes_get (properties, i))).fromFirstOccurrenceOf (pluginUri + ":", false, false));
    lilv_nodes_free (properties);
    lilv_node_free (writable);
    lilv_node_free (pluginNode);
    return identifiers;
}

float LilvHost::numberOf (const LilvNode* subject, const char* predicateUri)
{
    auto* predicate = uri (predicateUri);
    auto* value = lilv_world_get (world, subject, predicate, nullptr);
    // The first matching object is used; NaN marks a missing statement.
    const float number = value != nullptr ? lilv_node_as_float (value) : std::numeric_limits<float>::quiet_NaN();
    lilv_node_free (value);
    lilv_node_free (predicate);
    return number;
}

juce::String LilvHost::textOf (const LilvNode* subject, const char* predicateUri)
{
    auto* predicate = uri (predicateUri);
    auto* value = lilv_world_get (world, subject, predicate, nullptr);
    // lilv_node_as_string gives a URI's text too, which is how the range, a URI, is read; a
    // missing statement gives an empty string.
    const juce::String text = value != nullptr ? juce::String::fromUTF8 (lilv_node_as_string (value)) : juce::String();
    lilv_node_free (value);
    lilv_node_free (predicate);
    return text;
}

bool LilvHost::holds (const LilvNode* subject, const char* predicateUri, const char* objectUri)
{
    auto* predicate = uri (predicateUri);
    auto* object = uri (objectUri);
    // True only when that exact triple is in the world.
    const bool found = lilv_world_ask (world, subject, predicate, object);
    lilv_node_free (object);
    lilv_node_free (predicate);
    return found;
}

LilvNode* LilvHost::uri (const juce::String& text)
{
    // The caller owns the returned node and frees it with lilv_node_free.
    return lilv_new_uri (world, text.toRawUTF8());
}
