#include "sim/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace trox {
namespace {

TEST(Random, SameSequenceFromTheFixedSeed) {
  RandomGenerator a, b;
  std::vector<float> first;
  for (int k = 0; k < 100; ++k) first.push_back(nextRandom(a));
  for (int k = 0; k < 100; ++k) EXPECT_EQ(nextRandom(b), first[k]) << "draw " << k;
}

TEST(Random, UniformOnHalfOpenUnitInterval) {
  RandomGenerator generator;
  constexpr int draws = 200000;
  int bins[10] = {};
  double sum = 0;
  for (int k = 0; k < draws; ++k) {
    const float r = nextRandom(generator);
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    sum += r;
    ++bins[static_cast<int>(r * 10)];
  }
  EXPECT_NEAR(sum / draws, 0.5, 0.005);
  for (int b = 0; b < 10; ++b) EXPECT_NEAR(bins[b], draws / 10, draws / 100) << "bin " << b;
}

}  // namespace
}  // namespace trox
