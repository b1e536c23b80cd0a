// The polynomial display: coefficient texts, the terms with their signs and exponents, and the
// line layout of numerator and denominator.
#include "freq/screen/tf_display.h"

#include <gtest/gtest.h>

#include "freq_fixture.h"
#include "ui/cp866_text.h"

namespace trox {
namespace {

TEST(TfDisplay, CoefficientTextDropsTrailingZerosUnlessItHasAnExponent) {
  struct Case {
    float c;
    const char* text;
  };
  const Case cases[] = {
      {2, " 2."},         {-0.5f, "-0.5"},          {0, " 0."},
      {10, " 10."},       {100.25f, " 100.25"},     {-1, "-1."},
      {0.001f, " 0.001"}, {1.0E7f, " 1.00000E+07"}, {-2.5E-9f, "-2.50000E-09"},
  };
  for (const Case& c : cases) EXPECT_EQ(coefficientText(c.c), c.text) << c.c;
}

TEST(TfDisplay, TermsCarryTheirSignPositionAndPower) {
  struct Case {
    float c;
    int power;
    const char* text;
    int exponent;
  };
  const Case cases[] = {
      {3, 0, " 3.", 0},  // power 0: the number alone
      {-3, 0, "-3.", 0},
      {2, 1, " + 2.*S", 0},  // the number's sign position shows as a blank
      {-0.5f, 1, " -0.5*S", 0},
      {-0.5f, 2, " -0.5*S", 2},  // a small 2 follows
      {0, 3, " + 0.*S", 3},      // zero coefficients stay and count
      {1, 12, " + 1.*S", 12},
  };
  for (const Case& c : cases) {
    const TermText t = termText(c.c, c.power);
    EXPECT_EQ(t.text, c.text) << c.c << " power " << c.power;
    EXPECT_EQ(t.exponent, c.exponent) << c.c << " power " << c.power;
  }
  EXPECT_EQ(termText(-0.5f, 2).widthPixels(), 7 * 8 + 16);
  EXPECT_EQ(termText(-0.5f, 1).widthPixels(), 7 * 8);
}

TEST(TfDisplay, NumeratorAndDenominatorEachStartALine) {
  // K1 K2 / (s^2 + 3 s + 2)
  const std::vector<ShownPiece> pieces = layoutTransferFunction(makeTf({6}, {2, 3, 1}), 639);
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(pieces[0].text, cp866("Чиcлитeль  : "));
  EXPECT_EQ(pieces[0].line, 0);
  EXPECT_EQ(pieces[0].x, shownLeft);
  EXPECT_EQ(pieces[1].text, " 6.");
  EXPECT_EQ(pieces[1].x, shownLeft + 13 * 8);
  EXPECT_EQ(pieces[2].text, cp866("Знaмeнaтeль: "));
  EXPECT_EQ(pieces[2].line, 1);
  EXPECT_EQ(pieces[3].text, " 2.");
  EXPECT_EQ(pieces[4].text, " + 3.*S");
  EXPECT_EQ(pieces[4].x, pieces[3].x + 3 * 8);
  EXPECT_EQ(pieces[5].text, " + 1.*S");
  EXPECT_EQ(pieces[5].exponent, 2);
  EXPECT_EQ(pieces[5].line, 1);
}

TEST(TfDisplay, ATermThatWouldPassTheRightLimitStartsANewLine) {
  // Denominator terms of " + 1.*S" and 16 pixels for the exponent: 72 pixels each.
  TransferFunction w = makeTf({1}, {1});
  w.denCount = 12;
  for (int k = 0; k < 12; ++k) w.den[size_t(k)] = 1;
  const int maxX = 639;
  const std::vector<ShownPiece> pieces = layoutTransferFunction(w, maxX);
  int lastLine = 1;
  for (size_t i = 3; i < pieces.size(); ++i) {
    const ShownPiece& p = pieces[i];
    const int width = 8 * int(p.text.size()) + (p.exponent != 0 ? 16 : 0);
    EXPECT_LE(p.x + width, maxX - 16) << "term " << i - 3;
    if (p.line != lastLine) {
      EXPECT_EQ(p.x, shownLeft) << "a wrapped term starts at the left edge";
      const ShownPiece& before = pieces[i - 1];
      const int beforeWidth = 8 * int(before.text.size()) + (before.exponent != 0 ? 16 : 0);
      EXPECT_GT(before.x + beforeWidth + width, maxX - 16) << "wrapped only when needed";
      lastLine = p.line;
    }
  }
  // The heading, " 1." and " + 1.*S" end at 345: three terms of 72 follow before 623; a
  // wrapped line from 161 holds six.
  EXPECT_EQ(pieces[3 + 4].line, 1);
  EXPECT_EQ(pieces[3 + 5].line, 2);
  EXPECT_EQ(pieces[3 + 10].line, 2);
  EXPECT_EQ(pieces[3 + 11].line, 3);
}

}  // namespace
}  // namespace trox
