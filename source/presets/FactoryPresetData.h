#pragma once

// The factory presets built into the program: each file's bytes with its path relative to the
// preset folder ("Category/Name.preset").
namespace FactoryPresetData
{
    struct Entry
    {
        const char* relativePath;
        const unsigned char* data;
        int size;
    };

    extern const Entry* const entries;
    extern const int numEntries;
}
