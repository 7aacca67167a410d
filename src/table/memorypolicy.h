#pragma once

// How the program asks the C library for memory. A million rows sort, reorder and save through
// buffers of many megabytes; by default the allocator keeps such blocks on its heap once they
// are freed, and after a few sorts the heap holds many times the table. Called once at start-up,
// before the first large block: blocks of a megabyte and more then come from the system and go
// back to it as soon as they are freed.
#include <optional>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace MemoryPolicy {
void returnLargeBlocksToTheSystem();

// Lets go of `value` on a thread of the pool when it holds at least `bytes` of its own: handing
// hundreds of megabytes back to the system takes tens of milliseconds, which a window opening
// another file would otherwise spend before it paints.
template <typename T> void releaseElsewhere(T value, qsizetype bytes) {
    constexpr qsizetype kLarge = 4 * 1024 * 1024;
    if (bytes >= kLarge)
        (void)QtConcurrent::run(
            [held = std::optional<T>(std::move(value))]() mutable { held.reset(); });
}
} // namespace MemoryPolicy
