#include "voice/NoiseGenerator.h"

NoiseGenerator::Jump NoiseGenerator::jumpOver (juce::uint64 count) noexcept
{
    // count draws are the map x -> a x + c applied count times: compose the maps for the powers
    // of two that make up count (they commute). Arithmetic modulo 2^64 with one mask at the end
    // equals a mask after every draw.
    Jump total;
    Jump power { multiplier, increment };

    for (; count > 0; count >>= 1)
    {
        if ((count & 1) != 0)
            total = { total.multiplier * power.multiplier, total.increment * power.multiplier + power.increment };

        power = { power.multiplier * power.multiplier, power.increment * (power.multiplier + 1) };
    }

    return total;
}
