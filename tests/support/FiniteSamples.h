#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <vector>

// Success when every sample is a finite number; otherwise a failure naming the first sample
// that is not. Converts to bool where a plain answer is wanted.
::testing::AssertionResult allSamplesFinite (const juce::AudioBuffer<float>& buffer);
::testing::AssertionResult allSamplesFinite (const std::vector<float>& samples);
