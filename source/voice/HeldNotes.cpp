/*
 * Keeps held keys in a fixed array whose first count entries are in press order.
 */
#include "voice/HeldNotes.h"

#include <algorithm>

void HeldNotes::add (int note) noexcept
{
    // A duplicate, or any key once 128 are held, is ignored.
    if (count < capacity && ! contains (note))
        notes[(size_t) count++] = note;
}

void HeldNotes::remove (int note) noexcept
{
    const auto begin = notes.begin();
    const auto end = begin + count;
    // std::remove shifts later entries down in order; a key that is not held leaves count
    // unchanged.
    count = static_cast<int> (std::remove (begin, end, note) - begin);
}

bool HeldNotes::contains (int note) const noexcept
{
    const auto begin = notes.begin();
    return std::find (begin, begin + count, note) != begin + count;
}
