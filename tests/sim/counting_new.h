// The counter of the allocation-check binaries. A binary that links counting_new.cpp has its
// global operator new replaced by one that counts; no other test binary may link it.
#pragma once

#include <atomic>

namespace trox {

// Calls of operator new (single and array) since the program started.
extern std::atomic<long> allocationCount;

}  // namespace trox
