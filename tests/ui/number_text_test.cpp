#include "ui/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

namespace trox {
namespace {

struct Case {
  float x;
  const char* text;
};

// The count is a separate argument because the array arrives here as a bare pointer; callers must
// take std::size where the array type is still known.
void expectTexts(const Case* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(formatNumber(cases[i].x), cases[i].text) << "x = " << cases[i].x;
  }
}

// Negative zero prints without its minus, and both zeros use the short four-character text.
TEST(NumberText, DocumentedExamplesAndEdgeCases) {
  const Case cases[] = {
      {1.5f, " 1.500000000"},         {-0.0025f, "-0.002500000"},
      {123.456f, " 123.4560000"},     {12345678.0f, " 1.23457E+07"},
      {0.0000015f, " 0.000001500"},   {1.0e-7f, " 1.00000E-07"},
      {1000000.0f, " 1000000.000"},   {10000000.0f, " 1.00000E+07"},
      {0.9999999f, " 1.000000000"},   {-123456789.0f, "-1.23457E+08"},
      {0.0f, " 0.0"},                 {-0.0f, " 0.0"},
  };
  expectTexts(cases, std::size(cases));
}

// The layout follows the exponent after rounding: 9.9999943e-7 rounds to 9.99999 and keeps the
// exponent form, while 9.9999988e-7 carries to 1e-6 and moves to the plain one.
TEST(NumberText, LayoutChangesAtExponentBoundaries) {
  const Case cases[] = {
      {1.2345678e-7f, " 1.23457E-07"},  // e = -7: exponent form
      {9.9999943e-7f, " 9.99999E-07"},
      {9.9999988e-7f, " 0.000001000"},  // carry from e = -7 to -6
      {1.2345678e-6f, " 0.000001234"},  // e = -6: cut, not rounded
      {0.12345679f, " 0.123457000"},    // e = -1
      {123456.7f, " 123457.0000"},      // e = 5: no fraction digits left
      {999999.94f, " 1000000.000"},     // carry from e = 5 to 6 clears d6
      {1234567.0f, " 1234567.000"},     // e = 6: seven digits, all true
      {1234567.5f, " 1234568.000"},     // e = 6 rounds at d6
      {-8765432.0f, "-8765432.000"},
      {0.99999994f, " 1.000000000"},    // largest float below 1
  };
  expectTexts(cases, std::size(cases));
}

// Rounding works on the magnitude, so -2.9999996 goes to -3, away from zero.
TEST(NumberText, RoundsHalfUpOnTheSeventhDigit) {
  const Case cases[] = {
      {1.0000050f, " 1.000010000"},  // d6 = 5 rounds up
      {1.0000049f, " 1.000000000"},  // d6 = 4 does not
      {-2.9999996f, "-3.000000000"},
      {99.999951f, " 100.0000000"},  // carry adds an integer digit
  };
  expectTexts(cases, std::size(cases));
}

TEST(NumberText, ExtremesOfTheFloatRange) {
  const Case cases[] = {
      {1.0e37f, " 1.00000E+37"},  // the stand-in for infinity, 9.9999999E+36 before rounding
      {-1.0e37f, "-1.00000E+37"},
      {std::numeric_limits<float>::max(), " 3.40282E+38"},
      {std::numeric_limits<float>::min(), " 1.17549E-38"},
      {std::numeric_limits<float>::denorm_min(), " 1.40130E-45"},
      {-std::numeric_limits<float>::denorm_min(), "-1.40130E-45"},
  };
  expectTexts(cases, std::size(cases));
}

// Infinity keeps its sign but NaN does not, and eight trailing blanks bring each word to the usual
// twelve characters.
TEST(NumberText, NonFiniteValuesGiveBlankPaddedWords) {
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {inf, " INF        "},
      {-inf, "-INF        "},
      {std::numeric_limits<float>::quiet_NaN(), " NAN        "},
      {-std::numeric_limits<float>::quiet_NaN(), " NAN        "},
  };
  expectTexts(cases, std::size(cases));
}

TEST(NumberText, EveryNonZeroTextHasTwelveCharacters) {
  // Sweeps the exponent range so that no layout ever exceeds or falls short.
  for (int e = -45; e <= 38; ++e) {
    // Rounding 9.999999 to six digits carries into the next power of ten, where a layout chosen
    // before the carry would come out a character too long.
    for (float mantissa : {1.0f, 4.99999f, 9.999999f}) {
      const float x = mantissa * std::pow(10.0f, static_cast<float>(e));
      // Products such as 4.99999e38 pass the largest float, about 3.40e38, and become infinite;
      // zero has its own shorter text.
      if (x == 0 || !std::isfinite(x)) continue;
      EXPECT_EQ(formatNumber(x).size(), 12u) << "x = " << x;
      EXPECT_EQ(formatNumber(-x).size(), 12u) << "x = " << -x;
    }
  }
}

// Labels in narrow areas: the number text cut where that keeps its value readable, else the
// exponent form, else the shortest power-of-ten form, else nothing.
TEST(NumberText, CompactTextFitsTheWidth) {
  struct Compact {
    float x;
    int width;
    const char* text;
  } cases[] = {
      {0.0f, 4, " 0.0"},
      {123.456f, 4, " 123"},
      {-0.5f, 4, "-0.5"},
      {0.15f, 4, " 0.1"},
      {-123.4f, 4, "-123"},
      {12345.6f, 4, " 1E4"},
      {-1234.0f, 4, "-1E3"},
      {0.05f, 4, "5E-2"},
      {1.0e20f, 4, "1E20"},
      {-0.05f, 4, ""},
      {1.0e-12f, 4, ""},
      {96000.0f, 4, " 1E5"},
      {0.816060f, 9, " 0.816060"},
      {12345.6f, 9, " 12345.60"},
      {0.00123f, 9, " 0.001230"},
      {1.5e-6f, 9, " 1.50E-06"},
      {-12345678.0f, 9, "-1.23E+07"},
      {1.0e30f, 6, "  1E30"},
      {-2.5f, 12, "-2.500000000"},
  };
  for (const Compact& c : cases) {
    const std::string text = compactNumber(c.x, c.width);
    EXPECT_EQ(text, c.text) << c.x << " in " << c.width;
    EXPECT_LE(text.size(), size_t(c.width)) << c.x << " in " << c.width;
  }
}

TEST(NumberText, TypedTextsConvertOnlyWhenWhollyANumber) {
  struct TypedCase {
    const char* text;
    bool ok;
    float value;
  };
  // A lone point counts as 0. 3.4028236e38 lies past the midpoint above the largest float, so it
  // would round to infinity and is refused like 1e39.
  const TypedCase cases[] = {
      {"1", true, 1},
      {".5", true, 0.5f},
      {"5.", true, 5},
      {"-2.5", true, -2.5f},
      {"+3", true, 3},
      {"1e3", true, 1000},
      {"2.5E-2", true, 0.025f},
      {"-2.5E-3", true, -0.0025f},
      {".", true, 0},
      {"3.4028234e38", true, 3.4028234e38f},
      {"", false, 0},
      {"1..2", false, 0},
      {"e5", false, 0},
      {"1e", false, 0},
      {"1E", false, 0},
      {"--1", false, 0},
      {"3-", false, 0},
      {"abc", false, 0},
      {"5x", false, 0},
      {" 5", false, 0},
      {"1e39", false, 0},
      {"1E99", false, 0},
      {"3.4028236e38", false, 0},
  };
  for (const TypedCase& c : cases) {
    // No case expects -99, so finding it afterwards proves that a refused text wrote nothing.
    float v = -99;
    EXPECT_EQ(parseTypedNumber(c.text, v), c.ok) << c.text;
    if (c.ok)
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    else
      EXPECT_EQ(v, -99) << c.text;
  }
}

}  // namespace
}  // namespace trox
