#include "sim/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "model/numeric.h"
#include "sim/block_equations.h"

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

TEST(Random, PolarPointInIntegersIsTheFormulaInDouble) {
  // The ends and the middle of the draws' range, then a stretch of the sequence.
  std::vector<uint32_t> bits = {
      0, 1, 2, (1u << 23) - 1, 1u << 23, (1u << 23) + 1, (1u << 24) - 2, (1u << 24) - 1};
  RandomGenerator generator;
  for (int k = 0; k < 20000; ++k) bits.push_back(nextRandomBits(generator));
  const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (std::size_t n = 0; n + 1 < bits.size(); ++n) {
    const uint32_t k1 = bits[n], k2 = bits[n < 8 ? 7 - n : n + 1];
    const float r1 = toStored(2.0 * (float(k1) / 16777216.0f) - 1);
    const float r2 = toStored(2.0 * (float(k2) / 16777216.0f) - 1);
    const float s = toStored(double(r1) * r1 + double(r2) * r2);
    const blockEquations::PolarPoint point = blockEquations::polarPoint(k1, k2);
    ASSERT_TRUE(same(point.r1, r1) && same(point.r2, r2) && same(point.s, s))
        << k1 << ", " << k2 << ": " << point.s << " against " << s;
    ASSERT_EQ(blockEquations::inDisc(k1, k2), s < 1 && s != 0) << k1 << ", " << k2;
  }
}

TEST(Random, DiscTestInIntegersIsTheTestOfTheRoundedRadius) {
  // Points whose squared radius rounds to just below 1 or to 1 itself, on
  // either side of the midpoint below 2^46 (where the sum of the squares is
  // n = j1^2 + j2^2 for j = k - 2^23), the centre and the far corner.
  const auto expectSame = [](uint32_t k1, uint32_t k2) {
    const float s = blockEquations::polarPoint(k1, k2).s;
    ASSERT_EQ(blockEquations::inDisc(k1, k2), s < 1 && s != 0) << k1 << ", " << k2 << ": " << s;
  };
  constexpr int64_t middle = int64_t(1) << 23, midpoint = (int64_t(1) << 46) - (int64_t(1) << 21);
  int below = 0, above = 0;
  for (int64_t j1 = middle - 1; j1 > middle - 3000; --j1) {
    const int64_t j2 = int64_t(std::sqrt(double(midpoint - j1 * j1)));
    for (int64_t j = j2 - 2; j <= j2 + 2; ++j) {
      expectSame(uint32_t(middle + j1), uint32_t(middle + j));
      expectSame(uint32_t(middle - j), uint32_t(middle - j1));
      (j1 * j1 + j * j < midpoint ? below : above) += 1;
    }
  }
  EXPECT_GT(below, 0);
  EXPECT_GT(above, 0);
  expectSame(middle, middle);
  expectSame(0, 0);
  expectSame(0, middle);
}

}  // namespace
}  // namespace trox
