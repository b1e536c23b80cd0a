// The counting replacement of the global operator new for the allocation-check binaries.
#include "counting_new.h"

#include <cstdlib>
#include <new>

namespace trox {

std::atomic<long> allocationCount{0};

}  // namespace trox

// The replacements pair malloc with free themselves; GCC cannot see that through the replaced
// operators and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  ++trox::allocationCount;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
