#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A few bars at 120 BPM that show the default sound: a chord progression, a legato line of
// overlapping notes and a last chord left to ring out. Time stamps are in seconds.
juce::MidiMessageSequence createDemoPhrase();
