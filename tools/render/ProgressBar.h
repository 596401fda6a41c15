#pragma once

#include <juce_core/juce_core.h>

// A one-line progress bar on stderr, redrawn in place; silent unless stderr is a terminal.
class ProgressBar
{
public:
    explicit ProgressBar (bool enabled);
    ~ProgressBar();

    void update (double fractionDone);

private:
    bool enabled;
    int lastPercent = -1;
};
