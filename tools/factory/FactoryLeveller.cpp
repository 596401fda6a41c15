/*
 * Levels a design in rounds. Each round writes its preset text at a trial shift, measures that
 * text on every probe in fresh processors, and asks correction for a further shift. Rounds stop
 * when the further shift is under 0.1 dB or after eight rounds. The result keeps the last text,
 * shift and probes, so the returned measures always describe the returned text.
 */
#include "FactoryLeveller.h"

#include "FactorySound.h"
#include "SoundAudition.h"

#include "core/AudioPluginAudioProcessor.h"
#include "core/GuardedXmlParser.h"
#include "core/SoundState.h"
#include "parameters/ParameterIds.h"

#include <cmath>

namespace
{
    constexpr int maximumRounds = 8;
    constexpr float closeEnough = 0.1f; // dB

    float roundedToHundredths (float decibels)
    {
        return std::round (decibels * 100.0f) / 100.0f;
    }

    bool loadText (AudioPluginAudioProcessor& processor, const juce::MemoryBlock& presetText)
    {
        const auto document = GuardedXmlParser::parseText (presetText.toString());
        // A text that does not parse and a restore that fails both count as not loading.
        return document != nullptr && SoundState (processor.parameters, processor.modMatrix).restore (*document);
    }

    bool playsOneNoteAtATime (AudioPluginAudioProcessor& processor)
    {
        // The raw choice value is truncated to an index; indices 0 and 1 count as playing one note
        // at a time.
        constexpr int legatoIndex = 1;
        return static_cast<int> (processor.parameters.getRawParameterValue (ParameterIds::voiceMode)->load()) <= legatoIndex;
    }
}

const FactoryLeveller::ProbeResult& FactoryLeveller::Result::probe (const juce::String& name) const
{
    for (const auto& p : probes)
        if (p.name == name)
            return p;
    // An unknown name asserts in debug builds and falls back to the first probe, so probes must
    // not be empty here.
    jassertfalse;
    return probes.front();
}

std::vector<FactoryLeveller::ProbeResult> FactoryLeveller::measure (const juce::MemoryBlock& presetText,
                                                                    const juce::String& category, bool keepAudio)
{
    std::vector<ProbeResult> results;
    bool oneNote = false;
    {
        AudioPluginAudioProcessor processor;
        if (! loadText (processor, presetText))
            return results;
        oneNote = playsOneNoteAtATime (processor);
    }

    for (auto& probe : LevelProbes::forSound (category, oneNote))
    {
        // Each probe gets its own freshly loaded processor and the same seed, so no state carries
        // over from one probe to the next.
        AudioPluginAudioProcessor processor;
        loadText (processor, presetText);
        processor.setRandomSeed (1);
        auto audio = SoundAudition::render (processor, probe.phrase);
        const auto measures = LoudnessMeter::measure (audio, SoundAudition::sampleRate);
        // The audio is moved only when asked for; otherwise the result gets an empty buffer.
        results.push_back ({ probe.name, probe.phrase, measures, keepAudio ? std::move (audio) : juce::AudioBuffer<float>() });
    }
    return results;
}

float FactoryLeveller::correction (const Result& result)
{
    const float phrase = result.probe (LevelProbes::categoryPhrase).measures.integratedLufs;
    const float chord = result.probe (LevelProbes::chord).measures.integratedLufs;
    const float towardsTarget = phraseTarget - phrase;

    // The shift nearest the phrase's target that puts the chord within its leeway, as far as the
    // phrase can give.
    float shift = juce::jlimit (chordTarget - chordLeeway - chord, chordTarget + chordLeeway - chord, towardsTarget);
    // Example: phrase -23 and chord -16 LUFS. Towards the target is +3. The chord's window is
    // [-6.5, -1.5], giving -1.5. The phrase's give of [2, 4] then gives 2. A probe peaking at -2
    // dBTP would then cap the shift at 0.5.
    shift = juce::jlimit (towardsTarget - phraseGive, towardsTarget + phraseGive, shift);

    for (const auto& probe : result.probes)
        shift = juce::jmin (shift, peakCeiling - probe.measures.truePeakDecibels);
    return shift;
}

FactoryLeveller::Result FactoryLeveller::level (const FactoryDesign& design, float startingShift, bool keepAudio)
{
    Result result;
    // The start is rounded as every later shift is, so a start read back from an earlier file
    // reproduces that file's text.
    float shift = roundedToHundredths (startingShift);
    for (int round = 0; round < maximumRounds; ++round)
    {
        // presetText has already put the reason in result.error.
        const auto text = FactorySound::presetText (design, shift, result.error);
        if (! text)
            return result;
        result.presetText = *text;
        result.levelShift = shift;
        result.probes = measure (result.presetText, design.category, keepAudio);
        if (result.probes.empty())
        {
            result.error = "the preset does not load";
            return result;
        }

        const float further = correction (result);
        // Stopping here returns this round's text. When the rounds run out, the shift computed
        // last is never applied, and the last measured text is returned.
        if (std::abs (further) < closeEnough)
            break;
        shift = roundedToHundredths (shift + further);
    }
    return result;
}
