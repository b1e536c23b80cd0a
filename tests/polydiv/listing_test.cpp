/*
 * Checks the text of the polynomial division listing, both the bytes of the result file and single
 * screen lines. The file and screen cases load the shared polyDivision record through setDivision,
 * which also normalises and develops the series, and compare the formatted text with literals. The
 * number formatters are tested directly, without the record.
 */
#include "polydiv/listing.h"

#include <gtest/gtest.h>

#include <string>

#include "polydiv/poly_division.h"
#include "test_support.h"

namespace trox {
namespace {

// Both arrays need at least n coefficients, highest power first. The record counts from 1, so a[0]
// becomes c[1][1].
void setDivision(int n, const double* a, const double* b, int degA, int degB, int k) {
  resetPolyDivision();
  PolyDivision& d = polyDivision;
  d.n = static_cast<int16_t>(n);
  d.degA = static_cast<int16_t>(degA);
  d.degB = static_cast<int16_t>(degB);
  d.k = static_cast<int16_t>(k);
  for (int i = 1; i <= n; ++i) {
    d.c[1][i] = a[i - 1];
    d.b[i] = b[i - 1];
  }
  // The listing shows the operands as this step leaves them: {1, 0} over {2, 2} prints as 0.5, 0
  // and 1, 1.
  normaliseByLeadingB();
  developSeries();
}

TEST(Listing, RealsAreRightAlignedWithSixDecimals) {
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {-0.5, " -0.500000"},
      {1, "  1.000000"},
      {0, "  0.000000"},
      {-0.0, "  0.000000"},           // no negative zero in the listing
      {-1e-9, " -0.000000"},          // a true small negative keeps its sign
      {2.0000006, "  2.000001"},      // rounded to six decimals
      {123.25, "123.250000"},
      {-1234.5, "-1234.500000"},      // wider values take the room they need
  };
  for (const Case& c : cases) {
    EXPECT_EQ(realText(c.x), c.text) << "x = " << c.x;
    EXPECT_EQ(realField(c.x), std::string(c.text) + "    ") << "x = " << c.x;
  }
}

TEST(Listing, PowersAreRightAlignedInThree) {
  EXPECT_EQ(powerText(1), "  1");
  EXPECT_EQ(powerText(-1), " -1");
  EXPECT_EQ(powerText(-100), "-100");
}

TEST(Listing, WorkedExampleFileBytes) {
  // (x^2 + 3x + 2) / (x + 1) is x + 2 without remainder, hence 1, 2 and 0 for the powers 1, 0 and
  // -1. B's last 0 only fills the third column.
  const double a[] = {1, 3, 2}, b[] = {1, 1, 0};
  setDivision(3, a, b, 2, 1, 3);
  const std::string expected =
      " A  \n"
      "  1.000000      3.000000      2.000000     \n"
      " B  \n"
      "  1.000000      1.000000      0.000000     \n" +
      seriesHeadingCp866() +
      "\n"
      "     1        1.000000\n"
      "     0        2.000000\n"
      "    -1        0.000000\n";
  EXPECT_EQ(polinomFileText(), expected);
}

TEST(Listing, SeriesLinesFollowTheIterationCount) {
  const double a[] = {1, 0}, b[] = {2, 2};  // (1 / 2) / (x + 1) after normalisation
  const std::string heading = seriesHeadingCp866() + "\n";
  const std::string operands =
      " A  \n"
      "  0.500000      0.000000     \n"
      " B  \n"
      "  1.000000      1.000000     \n";
  struct Case {
    int k;
    const char* series;
  } cases[] = {
      {0, ""},
      {-2, ""},
      {1, "    -1        0.500000\n"},
      {3,
       "    -1        0.500000\n"
       "    -2       -0.500000\n"
       "    -3        0.500000\n"},
  };
  // A count of zero or less still leaves the operands and the heading.
  for (const Case& c : cases) {
    setDivision(2, a, b, 0, 1, c.k);
    EXPECT_EQ(polinomFileText(), operands + heading + c.series) << "k = " << c.k;
  }
}

TEST(Listing, ScreenLinesOfOperandsAndRows) {
  const double a[] = {1, 3, 2}, b[] = {1, 1, 0};
  setDivision(3, a, b, 2, 1, 3);
  EXPECT_EQ(operandLine(" A  ", polyDivision.c[1], 3),
            " A    1.000000      3.000000      2.000000    ");
  // Row 2 has the power 2 - 1 - 2 + 1 = 0. The screen shows all n columns of it, the file only the
  // first.
  EXPECT_EQ(rowLine(2), "   0     2.000000      2.000000      0.000000    ");
  EXPECT_EQ(operandLine(" B  ", polyDivision.b, 0), " B  ");
}

}  // namespace
}  // namespace trox
