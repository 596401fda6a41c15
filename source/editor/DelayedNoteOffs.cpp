#include "editor/DelayedNoteOffs.h"

DelayedNoteOffs::DelayedNoteOffs (juce::MidiKeyboardState& state, int delayMs, Clock clock)
    : keyboardState (state),
      delay ((juce::uint32) juce::jmax (0, delayMs)),
      now (clock ? std::move (clock) : Clock (&juce::Time::getMillisecondCounter))
{
}

DelayedNoteOffs::~DelayedNoteOffs()
{
    stopTimer();
    const auto unfinished = std::move (pending);
    pending.clear();
    for (const auto& noteOff : unfinished)
        sendNoteOff (noteOff);
}

void DelayedNoteOffs::schedule (int midiChannel, int note)
{
    pending.push_back ({ midiChannel, note, now() });
    if (! isTimerRunning())
        startTimer (checkIntervalMs);
}

void DelayedNoteOffs::timerCallback()
{
    const auto time = now();
    auto firstNotDue = pending.begin();

    // Unsigned differences stay right when the millisecond counter wraps around.
    while (firstNotDue != pending.end() && time - firstNotDue->startedAt >= delay)
        ++firstNotDue;

    // Taken off the list before they are sent: a listener of the keyboard state may start
    // another note from inside noteOff.
    const std::vector<PendingNoteOff> due (pending.begin(), firstNotDue);
    pending.erase (pending.begin(), firstNotDue);

    for (const auto& noteOff : due)
        sendNoteOff (noteOff);

    if (pending.empty())
        stopTimer();
}

void DelayedNoteOffs::sendNoteOff (const PendingNoteOff& noteOff)
{
    keyboardState.noteOff (noteOff.midiChannel, noteOff.note, 0.0f);
}
