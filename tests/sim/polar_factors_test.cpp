#include "sim/polar_factors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sim/block_equations.h"
#include "sim_test_support.h"

namespace trox {
namespace {

// Every squared radius from first to last (bit patterns) at the given stride,
// in batches: each factor must have the bits of the library's formula.
// Gives how many the check sent back to the library.
int expectLibraryBits(uint32_t first, uint32_t last, uint32_t stride) {
  int recomputed = 0;
  std::vector<float> s;
  for (uint64_t bits = first; bits <= last; bits += stride) {
    s.push_back(floatOfBits(uint32_t(bits)));
    if (s.size() < std::size_t(polarBatch) && bits + stride <= last) continue;
    float factors[polarBatch];
    recomputed += polarFactors(s.data(), int(s.size()), factors);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const float expected = blockEquations::polarFactor(s[i]);
      if (bitsOf(factors[i]) != bitsOf(expected)) {
        ADD_FAILURE() << "s " << s[i] << ": " << factors[i] << " against " << expected;
        return recomputed;
      }
    }
    s.clear();
  }
  return recomputed;
}

TEST(PolarFactors, GiveTheLibraryBitsAcrossTheRadii) {
  // The ends of the range (the smallest radius the draws make, the binades
  // about 1/2 and sqrt(1/2), where the reduction turns, the largest below 1)
  // and a stride through all of it, short batches included.
  const uint32_t smallest = bitsOf(0x1p-46f), one = bitsOf(1.0f);
  const uint32_t rootHalf = bitsOf(0.70710678f), half = bitsOf(0.5f);
  expectLibraryBits(smallest, smallest + 40, 1);
  expectLibraryBits(half - 3000, half + 3000, 1);
  expectLibraryBits(rootHalf - 3000, rootHalf + 3000, 1);
  expectLibraryBits(one - 3001, one - 1, 1);
  // Roots near a midpoint between floats come about once in two million: the
  // stride meets some, and the library must give them.
  EXPECT_GT(expectLibraryBits(smallest, one - 1, 61), 0);
}

// Every radius the draws can make, about ten seconds: run with
// --gtest_also_run_disabled_tests after a change to the logarithm.
TEST(PolarFactors, DISABLED_GiveTheLibraryBitsForEveryRadius) {
  expectLibraryBits(bitsOf(0x1p-46f), bitsOf(1.0f) - 1, 1);
}

}  // namespace
}  // namespace trox
