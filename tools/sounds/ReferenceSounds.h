#pragma once

class AudioPluginAudioProcessor;

// Fixed sounds used to measure and guard the engine: the benchmarks time them and the golden
// renders compare them sample by sample against stored references.
namespace ReferenceSounds
{
    // Both engines with phase modulation and noise, both filters, all six effect slots busy.
    void applyHeavy (AudioPluginAudioProcessor& processor);

    // The three LFOs routed to ten modulated destinations, on top of whatever sound is set.
    void addLfoRoutes (AudioPluginAudioProcessor& processor);

    // Legato voice mode with an always-on glide.
    void applyLegatoGlide (AudioPluginAudioProcessor& processor);
}
