// This test program's own operator new, which can be told to fail once.
#include "tests/dialogs/failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t failingSize = 0;
}

namespace testing_dialogs {

void failNextAllocationOfAtLeast(std::size_t bytes) {
    failingSize = bytes;
}

}  // namespace testing_dialogs

void* operator new(std::size_t size) {
    if (failingSize != 0 && size >= failingSize) {
        failingSize = 0;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
