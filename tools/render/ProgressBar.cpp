#include "ProgressBar.h"

#include <cstdio>
#include <unistd.h>

// Drawing is enabled only when it was asked for and stderr is a terminal, so redirected output
// gets no carriage returns.
ProgressBar::ProgressBar (bool wanted) : enabled (wanted && ::isatty (STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar()
{
    // Ends the bar's line only if something was drawn.
    if (enabled && lastPercent >= 0)
        std::fputs ("\n", stderr);
}

void ProgressBar::update (double fractionDone)
{
    if (! enabled)
        return;

    const int percent = juce::jlimit (0, 100, static_cast<int> (fractionDone * 100.0));
    // Redraws only when the whole percent changes.
    if (percent == lastPercent)
        return;
    lastPercent = percent;

    constexpr int width = 40;
    // For example, 37% fills 14 of the 40 cells.
    const int filled = percent * width / 100;
    std::fprintf (stderr, "\rrendering [%s%s] %3d%%", std::string ((size_t) filled, '#').c_str(),
                  std::string ((size_t) (width - filled), '.').c_str(), percent);
    std::fflush (stderr);
}
