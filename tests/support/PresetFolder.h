#pragma once

#include <juce_core/juce_core.h>

// The preset folder with nothing in it. A processor that creates the folder fills it with the
// factory presets; tests about the user's own files start from an empty folder instead.
juce::File emptyPresetFolder();
