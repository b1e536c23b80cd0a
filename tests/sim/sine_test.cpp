#include "sim/sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "model/numeric.h"
#include "sim_test_support.h"

namespace trox {
namespace {

// storedSine must give the library's bits; gives whether its polynomial was sure.
bool expectLibraryBits(double a) {
  const float expected = toStored(std::sin(a));
  const float got = storedSine(a);
  EXPECT_TRUE(bitsOf(got) == bitsOf(expected) || (std::isnan(got) && std::isnan(expected)))
      << std::hexfloat << "a " << a << ": " << got << " against " << expected;
  double y;
  return polynomialSine(a, y);
}

TEST(StoredSine, GivesTheLibraryBitsAtTheEdges) {
  constexpr double pi = 3.141592653589793;
  const float nearestPi = float(pi), nearestHalfPi = float(pi / 2);
  const double infinity = std::numeric_limits<double>::infinity();
  const double edges[] = {0.0,
                          -0.0,
                          1e-30,
                          0x1p-41,
                          0.5,
                          pi / 4,
                          -pi / 4,
                          nearestHalfPi,
                          nearestPi,
                          -double(nearestPi),
                          double(nearestPi) * 2.0f,
                          double(float(pi * 1000)),
                          double(float(pi / 2 * 600000)),
                          0x1p20 - 0x1p-20,
                          0x1p20,
                          -0x1p20,
                          1e7,
                          1e30,
                          infinity,
                          -infinity,
                          std::numeric_limits<double>::quiet_NaN()};
  for (const double a : edges) expectLibraryBits(a);
  // Beyond 2^20 the reduction would lose bits: the library's sine takes them.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> large(0x1p20f, 0x1p32f);
  for (int i = 0; i < 1000; ++i) expectLibraryBits(double(large(rng)) * 1.5f);
}

TEST(StoredSine, LeavesValuesNearAMidpointToTheLibrary) {
  // Arguments whose sines lie within two ulps of a midpoint between floats,
  // found by a search over all floats: the polynomial cannot be sure of them.
  for (const double a : {0x1.e35bc6p+7, 0x1.515766p+12}) {
    double y;
    EXPECT_FALSE(polynomialSine(a, y)) << std::hexfloat << a;
    expectLibraryBits(a);
  }
}

TEST(StoredSine, GivesTheLibraryBitsForTheSourcesArguments) {
  // A source's argument is its frequency times the time, both reals: times
  // along runs of every length at some frequencies, and random pairs, with
  // the sure share, which should be nearly all.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> frequency(-50, 50), time(0, 2000);
  int sure = 0, count = 0;
  for (const float f : {1.0f, 2.0f, 6.283185f, 0.1f, 314.15927f}) {
    for (int i = 0; i < 200000; ++i) {
      sure += expectLibraryBits(double(f) * float(i * 1e-3));
      ++count;
    }
  }
  for (int i = 0; i < 1000000; ++i) {
    sure += expectLibraryBits(double(frequency(rng)) * time(rng));
    ++count;
  }
  EXPECT_GT(sure, count - count / 1000);
}

}  // namespace
}  // namespace trox
