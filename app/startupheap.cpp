// Making and first painting the main window allocate about two megabytes of
// fresh heap: the controls, the font engines, the backing store. Each 4 KiB
// page of it costs a page fault when first touched, and on a virtual machine
// a fault costs ten microseconds or more, so a few hundred of them cost more
// than making the controls does. While the main thread would wait for the
// font list anyway, the top of its heap is made large enough and its pages
// are brought in at once with MADV_POPULATE_WRITE (Linux 5.14 and later),
// which costs a fraction of the faults it saves. The request changes no byte
// of the heap; where the kernel refuses it, the pages come as they would
// have.
#include "startupheap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {

constexpr std::size_t MiB = std::size_t(1) << 20;

// What start-up allocates on the main thread, with room to spare.
constexpr std::size_t startupBytes = 3 * MiB;

} // namespace

void prefaultStartupHeap()
{
    // Blocks up to 8 MiB, such as a full-screen window's backing store, come
    // from the heap rather than from a mapping of their own; the heap grows
    // in steps of 4 MiB and gives memory back above 16 MiB (glibc's own
    // thresholds move to similar values once the first large block is
    // freed).
    mallopt(M_MMAP_THRESHOLD, int(8 * MiB));
    mallopt(M_TOP_PAD, int(4 * MiB));
    mallopt(M_TRIM_THRESHOLD, int(16 * MiB));

    // A block of that size, freed at once, leaves as much mapped and free at
    // the top of the heap, where the next blocks are cut from. (Volatile, so
    // that the compiler keeps an allocation nothing reads.)
    void *volatile block = std::malloc(startupBytes);
    if (!block)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);

    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = start & ~(page - 1);
    madvise(reinterpret_cast<void *>(from), start + startupBytes - from, MADV_POPULATE_WRITE);
}
