#pragma once

#include <juce_core/juce_core.h>

#include <limits>

// The uniform generator behind the noise sources: the very sequence juce::Random produces for
// the same seed (48-bit linear congruential, top 32 bits as the float), kept inline because
// every voice draws several values per sample and juce::Random's calls cannot be inlined.
class NoiseGenerator
{
public:
    // Seeded from the system, like a default-constructed juce::Random.
    NoiseGenerator() : seed (juce::Random().nextInt64()) {}

    void setSeed (juce::int64 newSeed) noexcept { seed = newSeed; }
    juce::int64 getSeed() const noexcept { return seed; }

    // Uniform in [0, 1): the value juce::Random::nextFloat would return.
    float nextFloat() noexcept
    {
        seed = nextSeed (seed);
        return unitFloat (seed);
    }

    // What count draws (at least one) do to the seed, as one step: seed -> multiplier x seed +
    // increment, masked to 48 bits. Found in O(log count) steps.
    struct Jump
    {
        juce::uint64 multiplier = 1, increment = 0;

        juce::int64 apply (juce::int64 current) const noexcept
        {
            return (juce::int64) ((multiplier * (juce::uint64) current + increment) & mask);
        }
    };

    static Jump jumpOver (juce::uint64 count) noexcept;

    // Moves on by count draws without computing them: the generator is then exactly where
    // count calls of nextFloat would have left it.
    void skip (juce::uint64 count) noexcept
    {
        if (count > 0)
            seed = jumpOver (count).apply (seed);
    }

    // The generator's two halves, for code that runs several generators side by side.
    static juce::int64 nextSeed (juce::int64 current) noexcept
    {
        return (juce::int64) ((((juce::uint64) current) * multiplier + increment) & mask);
    }

    static float unitFloat (juce::int64 currentSeed) noexcept
    {
        const auto bits = static_cast<juce::uint32> (static_cast<int> (currentSeed >> 16));
        const float result = static_cast<float> (bits) / (static_cast<float> (std::numeric_limits<juce::uint32>::max()) + 1.0f);
        return result == 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() : result;
    }

private:
    static constexpr juce::uint64 multiplier = 0x5deece66dULL;
    static constexpr juce::uint64 increment = 11;
    static constexpr juce::uint64 mask = 0xffffffffffffULL;

    juce::int64 seed;
};
