#pragma once

// How the program asks the C library for memory. A million rows sort, reorder and save through
// buffers of many megabytes; by default the allocator keeps such blocks on its heap once they
// are freed, and after a few sorts the heap holds many times the table. Called once at start-up,
// before the first large block: blocks of a megabyte and more then come from the system and go
// back to it as soon as they are freed.
namespace MemoryPolicy {
void returnLargeBlocksToTheSystem();
} // namespace MemoryPolicy
