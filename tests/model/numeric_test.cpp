/*
 * Pins the edge cases of the numeric helpers: zero and negative powers, ties, signed zeros and
 * large quotients.
 */
#include "model/numeric.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trox {
namespace {

TEST(Numeric, PowComplexSquaresAndZeroPower) {
  const Complex j2 = powComplex({0, 1}, 2);
  EXPECT_EQ(j2.re, -1);
  EXPECT_EQ(j2.im, 0);
  const Complex one = powComplex({0, 0}, 0);
  EXPECT_EQ(one.re, 1);
  EXPECT_EQ(one.im, 0);
  // A negative power hands back the base unchanged.
  const Complex negative = powComplex({2, 3}, -4);
  EXPECT_EQ(negative.re, 2);
  EXPECT_EQ(negative.im, 3);
}

TEST(Numeric, SignTransferAndTies) {
  // The result has the magnitude of a and the sign of b, but b = 0 gives 0.
  struct Case { float a, b, expected; } cases[] = {
      {-3, 5, 3}, {3, -5, -3}, {3, 0, 0}, {-3, -1, -3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(signOf(c.a, c.b), c.expected) << c.a << " " << c.b;
  }
  // The two zeros compare equal, so only signbit shows which argument was returned.
  const float plusZero = 0.0f, minusZero = -0.0f;
  EXPECT_TRUE(std::signbit(minOf(minusZero, plusZero)));  // first on a tie
  EXPECT_TRUE(std::signbit(maxOf(minusZero, plusZero)));
}

TEST(Numeric, FractionTakesSignOfQuotient) {
  EXPECT_EQ(fracOfQuotient(7, 2), 0.5f);
  // -3.5 is cut towards zero, leaving -0.5; rounding down would leave 0.5.
  EXPECT_EQ(fracOfQuotient(-7, 2), -0.5f);
  EXPECT_EQ(fracOfQuotient(3.0e20f, 1), 0.0f);  // beyond 32-bit integers
}

TEST(Numeric, DecimalLogarithm) {
  EXPECT_FLOAT_EQ(log10(1000.0f), 3.0f);
  EXPECT_FLOAT_EQ(log10(0.01f), -2.0f);
}

}  // namespace
}  // namespace trox
