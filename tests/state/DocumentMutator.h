#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Damages a valid document the ways real damage and hostile edits look: cut short, bits
// flipped, numbers replaced by "nan", "inf" or far out-of-range text, enormous attributes,
// elements nested thousands deep, stretches repeated, or plain noise. Seeded, so every run
// produces the same documents.
class DocumentMutator
{
public:
    explicit DocumentMutator (juce::int64 seed);

    // One to three mutations of the given bytes.
    juce::MemoryBlock mutate (const juce::MemoryBlock& original);

private:
    juce::MemoryBlock applyOne (const juce::MemoryBlock& bytes);

    juce::MemoryBlock truncate (const juce::MemoryBlock& bytes);
    juce::MemoryBlock flipBits (const juce::MemoryBlock& bytes);
    juce::MemoryBlock poisonNumber (const juce::MemoryBlock& bytes);
    juce::MemoryBlock hugeAttribute (const juce::MemoryBlock& bytes);
    juce::MemoryBlock nestDeeply (const juce::MemoryBlock& bytes);
    juce::MemoryBlock repeatStretch (const juce::MemoryBlock& bytes);
    juce::MemoryBlock noise();

    // The position just after a randomly chosen value="", depth="" or source="" opening quote, or npos.
    size_t randomNumberAttribute (const std::string& text);

    juce::Random random;
};
