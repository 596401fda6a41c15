/*
 * Sets each parameter to its own current value so the host hears of it.
 */
#include "core/HostAnnouncement.h"

void HostAnnouncement::announceEveryValue (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->getValue());
}
