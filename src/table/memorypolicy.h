#pragma once

// How the program asks the C library for memory. A million rows sort, reorder and save through
// buffers of many megabytes; by default the allocator keeps such blocks on its heap once they
// are freed, and after a few sorts the heap holds many times the table. Called once at start-up,
// before the first large block: blocks of a megabyte and more then come from the system and go
// back to it as soon as they are freed.
#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <QtConcurrent/QtConcurrentRun>
#include <QtGlobal>
#include <utility>

namespace MemoryPolicy {
void returnLargeBlocksToTheSystem();

// Asks the system to back the block [data, data + bytes), not yet written, with large pages
// where it can. Each first write to a page of a fresh block costs a fault; a file of a hundred
// megabytes takes some 25,000 of them with ordinary pages, about the time of reading the file
// again, and a few dozen with large ones. Only the large pages that lie wholly inside the block
// are asked for: a block of a few megabytes gains little unless it begins at one.
void preferLargePages(const void* data, qsizetype bytes);

// Scratch memory for one sort or one reordering, of a type that needs no construction, left as
// it comes. A sort of a million rows needs tens of megabytes at once; blocks of a megabyte or
// more begin at a large page and ask for large pages, since faulting them in 4 KiB at a time
// can cost more than the sorting itself.
template <typename T> class Scratch {
public:
    explicit Scratch(size_t count) {
        size_t bytes = std::max<size_t>(count * sizeof(T), 1);
#if defined(Q_OS_LINUX)
        constexpr size_t kLargePage = size_t(2) << 20;
        if (bytes >= kLargePage / 2) {
            bytes = (bytes + kLargePage - 1) / kLargePage * kLargePage;
            m_data = static_cast<T*>(std::aligned_alloc(kLargePage, bytes));
            preferLargePages(m_data, qsizetype(bytes));
        }
#endif
        if (!m_data)
            m_data = static_cast<T*>(std::malloc(bytes));
        if (!m_data)
            throw std::bad_alloc();
    }
    ~Scratch() {
        std::free(m_data);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    T* data() const {
        return m_data;
    }
    T& operator[](size_t i) const {
        return m_data[i];
    }

private:
    T* m_data = nullptr;
};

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
