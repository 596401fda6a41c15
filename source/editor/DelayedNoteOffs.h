#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <functional>
#include <vector>

// Ends notes a fixed time after they were started, from a timer on the message thread, so that
// a short note never holds the thread while it waits. Notes still pending when this goes away
// are ended at once: none is left hanging.
class DelayedNoteOffs : public juce::Timer
{
public:
    // Milliseconds that only ever move on (wrapping around is fine).
    using Clock = std::function<juce::uint32()>;

    static constexpr int checkIntervalMs = 10;

    DelayedNoteOffs (juce::MidiKeyboardState& state, int delayMs, Clock clock = {});
    ~DelayedNoteOffs() override;

    // Sends a note-off (velocity 0) for this note delayMs from now.
    void schedule (int midiChannel, int note);

    int getNumPending() const noexcept { return (int) pending.size(); }

    // Sends the note-offs that are due; the timer stops once none is pending.
    void timerCallback() override;

private:
    struct PendingNoteOff
    {
        int midiChannel;
        int note;
        juce::uint32 startedAt;
    };

    void sendNoteOff (const PendingNoteOff& noteOff);

    juce::MidiKeyboardState& keyboardState;
    const juce::uint32 delay;
    const Clock now;
    // In the order they were scheduled, which is also the order they fall due.
    std::vector<PendingNoteOff> pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DelayedNoteOffs)
};
