/*
 * Tests the division of A by B as a series in falling powers, worked out in the shared
 * polyDivision record. Row 1 holds A, and column 1 of row k is the quotient's coefficient for the
 * power rowPower(k). Small cases are compared exactly with literal numbers, random ones with a
 * separate term by term computation.
 */
#include "polydiv/poly_division.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace trox {
namespace {

// Sets up A and B as typed: coefficients from the highest power down.
void setOperands(std::vector<double> a, std::vector<double> b, int degA, int degB, int k) {
  resetPolyDivision();
  PolyDivision& d = polyDivision;
  d.n = static_cast<int16_t>(a.size());
  d.degA = static_cast<int16_t>(degA);
  d.degB = static_cast<int16_t>(degB);
  d.k = static_cast<int16_t>(k);
  // The record counts from 1. n comes from A alone, so B has to be given with the same number of
  // coefficients.
  for (size_t i = 0; i < a.size(); ++i) d.c[1][i + 1] = a[i];
  for (size_t i = 0; i < b.size(); ++i) d.b[i + 1] = b[i];
}

TEST(PolyDivision, WorkedExampleGivesQuotientXPlusTwo) {
  setOperands({1, 3, 2}, {1, 1, 0}, 2, 1, 3);
  normaliseByLeadingB();
  developSeries();
  // Each further row is the one before less its first term times B, moved one column left: row 2
  // is 3 - 1 x 1 = 2, 2 - 1 x 0 = 2, 0, and row 3 starts with 2 - 2 x 1 = 0.
  const double rows[3][3] = {{1, 3, 2}, {2, 2, 0}, {0, 0, 0}};
  for (int k = 1; k <= 3; ++k) {
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(polyDivision.c[k][i], rows[k - 1][i - 1]) << "row " << k << " column " << i;
    }
  }
  EXPECT_EQ(rowPower(1), 1);
  EXPECT_EQ(rowPower(3), -1);
}

TEST(PolyDivision, NormalisationMakesLeadingBOne) {
  struct Case {
    double b1;
    double a[3], b[3];          // as typed
    double aAfter[3], bAfter[3];
  } cases[] = {
      {2, {2, -1, 8}, {2, 4, 6}, {1, -0.5, 4}, {1, 2, 3}},
      {-1, {1, 3, 0}, {-1, 2, 0}, {-1, -3, 0}, {1, -2, 0}},
      {4, {1, 1, 1}, {4, 1, 0}, {0.25, 0.25, 0.25}, {1, 0.25, 0}},
  };
  // Dividing by 2, -1 and 4 is exact in binary, so the comparison can be exact too; 0 / -1 is
  // -0.0, which equals 0.
  for (const Case& c : cases) {
    setOperands({c.a[0], c.a[1], c.a[2]}, {c.b[0], c.b[1], c.b[2]}, 2, 2, 1);
    normaliseByLeadingB();
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(polyDivision.c[1][i], c.aAfter[i - 1]) << "b1 " << c.b1 << " column " << i;
      EXPECT_EQ(polyDivision.b[i], c.bAfter[i - 1]) << "b1 " << c.b1 << " column " << i;
    }
  }
}

TEST(PolyDivision, SeriesRunsIntoNegativePowers) {
  // 1 / (x + 1) = x^-1 - x^-2 + x^-3 - ...
  setOperands({1, 0}, {1, 1}, 0, 1, 6);
  developSeries();
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(polyDivision.c[k][1], k % 2 == 1 ? 1 : -1) << "row " << k;
    EXPECT_EQ(rowPower(k), -k);
  }
}

// The quotient Q of A / B as a series satisfies A = B x Q term by term:
// q[m] = a[m] - sum of q[j] b[m - j + 1] over j < m, with a and b zero past n.
std::vector<double> referenceQuotient(const std::vector<double>& a, const std::vector<double>& b,
                                      int k) {
  // q[0] is unused, so that q[m] matches row m. B's leading coefficient must be 1, as nothing is
  // divided here. For {1, 3, 2} over {1, 1, 0}: q[1] = 1, q[2] = 3 - 1 x 1 = 2, q[3] = 2 - 1 x 0 -
  // 2 x 1 = 0.
  std::vector<double> q(k + 1, 0.0);
  const int n = static_cast<int>(a.size());
  for (int m = 1; m <= k; ++m) {
    double sum = m <= n ? a[m - 1] : 0.0;
    for (int j = 1; j < m; ++j) {
      const int bIndex = m - j + 1;
      if (bIndex <= n) sum -= q[j] * b[bIndex - 1];
    }
    q[m] = sum;
  }
  return q;
}

TEST(PolyDivision, SeriesMatchesTermByTermReferenceOnRandomOperands) {
  std::mt19937 generator(20240611);
  std::uniform_real_distribution<double> coefficient(-1.0, 1.0);
  std::uniform_int_distribution<int> terms(1, maxTerms), iterations(1, 30);
  for (int trial = 0; trial < 300; ++trial) {
    const int n = terms(generator), k = iterations(generator);
    std::vector<double> a(n), b(n);
    for (double& x : a) x = coefficient(generator);
    for (double& x : b) x = 0.5 * coefficient(generator);
    // Set after the random fill, since the reference needs a leading 1.
    b[0] = 1;
    setOperands(a, b, n - 1, n - 1, k);
    developSeries();
    const std::vector<double> q = referenceQuotient(a, b, k);
    for (int m = 1; m <= k; ++m) {
      // The tolerance is absolute near 0 and grows with the term: about 1e-9 when q[m] is 1000.
      EXPECT_NEAR(polyDivision.c[m][1], q[m], 1e-12 * (1 + std::fabs(q[m])))
          << "trial " << trial << " n " << n << " row " << m;
    }
  }
}

TEST(PolyDivision, NoTermsLeaveEveryRowUntouched) {
  for (int n : {0, -3}) {
    resetPolyDivision();
    PolyDivision& d = polyDivision;
    for (auto& row : d.c) {
      // A marker other than 0, so that a write of zeros would show too.
      for (double& x : row) x = 7;
    }
    d.n = static_cast<int16_t>(n);
    // The largest row count, so only n can be what stops the work.
    d.k = maxIterations;
    developSeries();
    for (int k = 1; k <= maxIterations; ++k) {
      for (int i = 0; i <= maxTerms + 1; ++i) {
        ASSERT_EQ(d.c[k][i], 7) << "n " << n << " row " << k << " column " << i;
      }
    }
  }
}

}  // namespace
}  // namespace trox
