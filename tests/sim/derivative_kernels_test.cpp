#include "sim/derivative_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "sim_test_support.h"

namespace trox::derivativeKernels {
namespace {

// a / d through the reciprocal's bounds; false when the product was unsure.
bool quotientByReciprocal(double a, double d, float& quotient) {
  const ReciprocalBounds bounds = reciprocalBounds(d);
  MultiplyByReciprocal byReciprocal{{{&bounds.upper, nullptr}, {&bounds.lower, nullptr}}};
  quotient = byReciprocal(a, d, 0, 0);
  return byReciprocal.unsure == 0;
}

// Every quotient the multiplication is sure of has the division's bits.
void expectDivisionBits(double a, double d) {
  float quotient;
  if (!quotientByReciprocal(a, d, quotient)) return;
  EXPECT_EQ(bitsOf(quotient), bitsOf(Divide{}(a, d, 0, 0)))
      << std::hexfloat << a << " / " << d << ": " << quotient;
}

// A float and the midpoint above it, in double.
double midpointAbove(float f) {
  return (double(f) + double(std::nextafter(f, std::numeric_limits<float>::infinity()))) / 2;
}

TEST(ReciprocalQuotient, EdgeValuesGiveTheDivisionsBits) {
  const float inf = std::numeric_limits<float>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double numerators[] = {0.0,
                               -0.0,
                               1.0,
                               -3.75,
                               0x1.b6127bp-5,  // 25 bits: a tie after a division by a power of two
                               midpointAbove(1.1f),
                               double(std::numeric_limits<float>::max()) * 4,
                               double(std::numeric_limits<float>::min()),
                               double(std::numeric_limits<float>::denorm_min()) * 3,
                               1e-300,
                               inf,
                               -inf,
                               nan};
  const double divisors[] = {0.5,    2,        0.3f,
                             -0.7f,  1.0f / 3, double(0.3f) * 0.3f,
                             1e-30f, 3e30f,    double(std::numeric_limits<float>::denorm_min()),
                             0.0,    -0.0,     inf,
                             nan};
  for (double a : numerators) {
    for (double d : divisors) expectDivisionBits(a, d);
  }
}

TEST(ReciprocalQuotient, TiesAndNearTiesAreDividedOrExact) {
  // a = m d exactly, m a midpoint between two floats, so that a / d is a tie,
  // and a a few units either side of it: the products that must not round
  // the wrong way. The ordinary products must mostly be sure.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> mantissa(1, 2);
  std::uniform_int_distribution<int> exponent(-140, 120);
  int sure = 0, cases = 0;
  for (int i = 0; i < 20000; ++i) {
    const float d = std::ldexp(mantissa(rng), exponent(rng) / 4);
    const float f = std::ldexp(mantissa(rng), exponent(rng));
    const double a = midpointAbove(f) * d;
    for (int units = -3; units <= 3; ++units) {
      double near = a;
      for (int u = 0; u < std::abs(units); ++u) near = std::nextafter(near, units * 1e300);
      expectDivisionBits(near, d);
      expectDivisionBits(-near, d);
    }
    const double ordinary = double(f) * mantissa(rng);
    float quotient;
    sure += quotientByReciprocal(ordinary, d, quotient);
    ++cases;
    expectDivisionBits(ordinary, d);
  }
  EXPECT_GT(sure, cases * 99 / 100);
}

// A run of type T with random states and inputs, its divisors from `divisors`.
template <int T>
void expectRunGivesDivisionBits(int count, const std::vector<float>& divisors, bool exact) {
  std::mt19937 rng(11 + T);
  std::uniform_real_distribution<float> real(-2, 2);
  constexpr int s = stateStride(T);
  std::vector<float> u(count), x(s * count);
  std::vector<double> p0(count), p1(count), p2(count);  // float values, as the plan keeps them
  for (float& v : u) v = real(rng);
  for (float& v : x) v = real(rng);
  for (int k = 0; k < count; ++k) {
    p0[k] = real(rng);
    p1[k] = divisors[k % divisors.size()];
    p2[k] = divisors[(k + 1) % divisors.size()];
  }
  // Ties after a power-of-two divisor: a lag's input a little above its state.
  for (int k = 0; k < count; k += 3) {
    p0[k] = 1;
    u[k] = x[s * k] + 0x1p-24f;
  }
  std::vector<double> bounds(4 * count);
  for (int j = 0; j < divisorCount(T); ++j) {
    for (int k = 0; k < count; ++k) {
      const ReciprocalBounds b = reciprocalBounds(divisor(T, j, p1[k], p2[k]));
      bounds[(2 * j) * count + k] = b.upper;
      bounds[(2 * j + 1) * count + k] = b.lower;
    }
  }
  const Columns columns{p0.data(), p1.data(), p2.data()};
  const Reciprocals reciprocals{{bounds.data(), bounds.data() + 2 * count},
                                {bounds.data() + count, bounds.data() + 3 * count}};
  std::vector<float> byVector(s * count), byDivision(s * count);
  contiguous<T>(count, u.data(), columns, reciprocals, exact, x.data(), byVector.data());
  Divide divide;
  contiguousLoop<T>(count, u.data(), columns, x.data(), byDivision.data(), divide);
  for (int i = 0; i < s * count; ++i) {
    ASSERT_EQ(bitsOf(byVector[i]), bitsOf(byDivision[i])) << "type " << T << " element " << i;
  }
}

TEST(ReciprocalQuotient, VectorRunsOfEveryDividingTypeGiveTheDivisionsBits) {
  // Mixed divisors go by the checked bounds, powers of two alone by the
  // exact reciprocals.
  struct Case {
    std::vector<float> divisors;
    bool exact;
  };
  const Case cases[] = {{{0.5f, 0.3f, 2, 0.25f, 1.7f, 0.2f, 4, 0.05f}, false},
                        {{0.5f, 2, 0.25f, 4, 0.125f, 1}, true}};
  for (const Case& c : cases) {
    for (int count : {16, 37, 200}) {
      expectRunGivesDivisionBits<3>(count, c.divisors, c.exact);
      expectRunGivesDivisionBits<4>(count, c.divisors, c.exact);
      expectRunGivesDivisionBits<7>(count, c.divisors, c.exact);
      expectRunGivesDivisionBits<8>(count, c.divisors, c.exact);
      expectRunGivesDivisionBits<9>(count, c.divisors, c.exact);
    }
  }
}

}  // namespace
}  // namespace trox::derivativeKernels
