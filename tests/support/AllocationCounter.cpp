/*
 * Counts heap allocations per thread for AllocationCounter scopes. Each replaced operator new and
 * each --wrap hook for malloc, calloc and realloc calls countAllocation before handing on to the
 * real allocator. The state lives in two thread_local values: whether counting is on, and a
 * running total that is never reset. A counter keeps the total and the previous on/off flag from
 * when it was opened, so counters can nest, and count() returns the difference.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// The test programs are linked with --wrap for malloc, calloc and realloc, so the C allocations
// made by the code under test (JUCE's HeapBlock behind AudioBuffer, Array, ...) arrive here too.
extern "C"
{
    void* __real_malloc (std::size_t size);
    void* __real_calloc (std::size_t count, std::size_t size);
    void* __real_realloc (void* memory, std::size_t size);
}

namespace
{
    thread_local bool countingOnThisThread = false;
    thread_local std::size_t allocationsOnThisThread = 0;

    void countAllocation() noexcept
    {
        if (countingOnThisThread)
            ++allocationsOnThisThread;
    }

    void* allocate (std::size_t size)
    {
        countAllocation();

        // A request for 0 bytes becomes 1 byte, so new still returns its own pointer.
        // __real_malloc is called directly so the allocation is counted once, not again by
        // __wrap_malloc.
        if (void* memory = __real_malloc (size == 0 ? 1 : size))
            return memory;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        countAllocation();

        const auto align = static_cast<std::size_t> (alignment);
        // aligned_alloc wants a size that is a multiple of the alignment: 10 bytes at alignment 64
        // become 64, and 0 becomes 1 and then 64.
        const auto rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
        if (void* memory = std::aligned_alloc (align, rounded))
            return memory;

        throw std::bad_alloc();
    }
}

extern "C"
{
    void* __wrap_malloc (std::size_t size)
    {
        countAllocation();
        return __real_malloc (size);
    }

    void* __wrap_calloc (std::size_t count, std::size_t size)
    {
        countAllocation();
        return __real_calloc (count, size);
    }

    void* __wrap_realloc (void* memory, std::size_t size)
    {
        countAllocation();
        return __real_realloc (memory, size);
    }
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }

// malloc and aligned_alloc memory are both released with free, so every delete form can share one
// body.
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }

AllocationCounter::AllocationCounter()
    : startCount (allocationsOnThisThread), wasCounting (countingOnThisThread)
{
    // The previous flag was saved in the initialiser, so a nested counter can restore it.
    countingOnThisThread = true;
}

AllocationCounter::~AllocationCounter()
{
    // Puts back the flag as it was, so an outer counter keeps counting after an inner one closes.
    countingOnThisThread = wasCounting;
}

std::size_t AllocationCounter::count() const
{
    // The total is never reset, so the count is the difference from the value taken at
    // construction.
    return allocationsOnThisThread - startCount;
}
