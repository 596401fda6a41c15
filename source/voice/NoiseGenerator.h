#pragma once

#include <juce_core/juce_core.h>

#include <limits>

// The uniform generator behind the noise sources: the very sequence juce::Random produces for
// the same seed (48-bit linear congruential, top 32 bits as the float), kept inline because
// every voice draws four values per sample and juce::Random's calls cannot be inlined.
class NoiseGenerator
{
public:
    // Seeded from the system, like a default-constructed juce::Random.
    NoiseGenerator() : seed (juce::Random().nextInt64()) {}

    void setSeed (juce::int64 newSeed) noexcept { seed = newSeed; }

    // Uniform in [0, 1): the value juce::Random::nextFloat would return.
    float nextFloat() noexcept
    {
        seed = (juce::int64) ((((juce::uint64) seed) * 0x5deece66dLL + 11) & 0xffffffffffffLL);
        const auto bits = static_cast<juce::uint32> (static_cast<int> (seed >> 16));
        const float result = static_cast<float> (bits) / (static_cast<float> (std::numeric_limits<juce::uint32>::max()) + 1.0f);
        return result == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : result;
    }

private:
    juce::int64 seed;
};
