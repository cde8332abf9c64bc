#pragma once

#include <QByteArray>
#include <QMap>

// What this process holds in memory, from /proc/self/smaps_rollup, and how
// many shared libraries it has mapped, from /proc/self/maps. Zero where the
// kernel gives nothing.
struct ProcessFootprint
{
    long rssKb = 0;
    // Shared pages counted in proportion to the processes that share them.
    long pssKb = 0;
    // Pages only this process has written: its own heap, stacks, relocations.
    long privateDirtyKb = 0;
    int sharedLibraries = 0;

    static ProcessFootprint ofThisProcess();
};

// The same, mapping by mapping, from /proc/self/smaps: each file's mappings
// under the file's name, the heap as "[heap]", the stacks as "[stack]",
// other anonymous memory as "[anon]".
struct MappingFootprint
{
    long pssKb = 0;
    long privateDirtyKb = 0;

    static QMap<QByteArray, MappingFootprint> ofThisProcess();
};
