#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <limits>

// The voice's level, mix, pan and glide smoothers.
using LinearSmoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

// Sets a new target unless it equals the current one within a float's rounding (relative
// epsilon, or an absolute difference below the smallest normal float). Re-setting an
// unchanged target every block must not restart the ramp, and a value that comes back from
// the modulation matrix one rounding step away counts as unchanged.
inline void setTargetUnlessUnchanged (LinearSmoother& smoother, float newTarget) noexcept
{
    const float target = smoother.getTargetValue();

    if (std::isfinite (newTarget) && std::isfinite (target))
    {
        const float difference = std::abs (newTarget - target);
        if (difference <= std::numeric_limits<float>::min()
            || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (newTarget), std::abs (target)))
            return;
    }

    smoother.setTargetValue (newTarget);
}
