#pragma once

#include <cstddef>

namespace testing_dialogs {

// The next allocation with operator new of at least `bytes` throws std::bad_alloc, as it would
// with memory short; later ones succeed again.
void failNextAllocationOfAtLeast(std::size_t bytes);

}  // namespace testing_dialogs
