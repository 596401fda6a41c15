#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Tells the host every parameter's current value. A host that shows the values only as the
// plug-in reports them (the framework's LV2 wrapper reports a value when it changes, and hosts
// show 0 until then) would otherwise keep its own idea of every parameter that a new instance,
// a restored state or a preset set to the value it already had.
//
// Runs on the message thread or the thread that restores a state, never on the audio thread:
// the framework's notification takes its listener locks.
struct HostAnnouncement
{
    static void announceEveryValue (juce::AudioProcessor& processor);
};
