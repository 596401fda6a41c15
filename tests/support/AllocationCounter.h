#pragma once

#include <cstddef>

// Counts heap allocations made on the calling thread while a scope is open. The test programs
// replace the global operator new so that every allocation passes through the counter.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    std::size_t count() const;

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

private:
    std::size_t startCount;
    bool wasCounting;
};
