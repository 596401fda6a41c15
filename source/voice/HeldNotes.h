#pragma once

#include <array>
#include <cstddef>

// The keys held down, in the order they were pressed, each at most once. Fixed capacity (one
// entry per MIDI note number), so pressing and releasing keys never allocates.
class HeldNotes
{
public:
    static constexpr int capacity = 128;

    // Appends the note unless it is already held.
    void add (int note) noexcept;
    // Removes the note wherever it is, keeping the order of the others.
    void remove (int note) noexcept;

    bool contains (int note) const noexcept;
    bool isEmpty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }
    int operator[] (int index) const noexcept { return notes[(std::size_t) index]; }
    // The most recently pressed key still held; only valid when not empty.
    int last() const noexcept { return notes[(std::size_t) (count - 1)]; }

private:
    std::array<int, capacity> notes {};
    int count = 0;
};
