#pragma once
// Large buffers filled whole at once (a collection's text, its table) ask the
// kernel for huge pages: one page fault per 2 MiB instead of one per 4 KiB.
// Filling a fresh buffer of a large collection is otherwise dominated by page
// faults. Only a hint: where huge pages are off or missing nothing changes.

#include <cstddef>

namespace quillery {

void preferLargePages(void* begin, std::size_t bytes);

}  // namespace quillery
