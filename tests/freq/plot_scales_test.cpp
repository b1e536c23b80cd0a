// Plot arithmetic: rounded LFC scales, the decades of the frequency axis with the reset of a
// short range, the label texts, and the Nyquist scales and axis positions.
#include "freq/screen/plot_scales.h"

#include <gtest/gtest.h>

namespace trox {
namespace {

TEST(PlotScales, LfcScaleRoundsOutwardsToWholeSteps) {
  struct Case {
    float min, max, step;
    float top, bottom;
  };
  const Case cases[] = {
      {0, 0, 5, 5, -5},            // flat 0 dB: widened to 5 .. -5
      {-80, -10, 90, 0, -90},      // a phase between -10 and -80
      {-3.0103f, 0, 5, 0, -5},     // the first-order lag at w = 1
      {-20, 10, 5, 10, -20},       // exact multiples stay
      {-7.4f, 2.5f, 5, 5, -10},    // 2.5 / 5 rounds to the even 0, then one step up
      {-12.5f, 7.5f, 5, 10, -15},  // 1.5 rounds to 2; -2.5 rounds to -2, then one step down
      {-45, -45, 90, 0, -90},      // a constant phase between two lines
      {-90, -90, 90, 0, -180},     // a constant phase on a line: widened both ways
      {-359.8f, -2.3f, 90, 0, -360},
  };
  for (const Case& c : cases) {
    const ScaleRange s = lfcScaleRange(c.min, c.max, c.step);
    EXPECT_FLOAT_EQ(s.top, c.top) << c.min << " .. " << c.max << " step " << c.step;
    EXPECT_FLOAT_EQ(s.bottom, c.bottom) << c.min << " .. " << c.max << " step " << c.step;
  }
}

TEST(PlotScales, AxisDecadesResetARangeOfLessThanHalfADecade) {
  struct Case {
    float lgMin, lgMax;
    int decades;
    float newMin, newMax;
  };
  const Case cases[] = {
      {-2, 3, 5, -2, 3},               // the default range is kept
      {1, 1.30103f, 1, 0, 1},          // 10 .. 20 1/s becomes 1 .. 10 1/s
      {-2, 0.5f, 2, -2, 0.5f},         // 2.5 decades round to the even 2; the range stays
      {0, 1.5f, 2, 0, 1.5f},           // 1.5 rounds to 2
      {2.2f, 2.4f, 1, 1, 2},           // reset to the decade ending at the rounded high end
      {3, -2, 1, -3, -2},              // a low end above the high end
      {-30, 80, maxDecades, -30, 80},  // more decades than pixels can show are capped
  };
  for (const Case& c : cases) {
    FrequencyRange range{c.lgMin, c.lgMax};
    EXPECT_EQ(axisDecades(range), c.decades) << c.lgMin << " .. " << c.lgMax;
    EXPECT_FLOAT_EQ(range.lgOmegaMin, c.newMin) << c.lgMin << " .. " << c.lgMax;
    EXPECT_FLOAT_EQ(range.lgOmegaMax, c.newMax) << c.lgMin << " .. " << c.lgMax;
  }
}

TEST(PlotScales, DecadeLabelsAreSpacedSoTheyNeverOverlap) {
  // A label is 4 characters of 8 pixels; with a blank after it, labels need 40 pixels.
  struct Case {
    int decadeWidth, step;
  };
  const Case cases[] = {{110, 1}, {60, 1}, {40, 1}, {39, 2}, {20, 2}, {19, 5}, {9, 5},
                        {8, 5},   {7, 10}, {5, 10}, {4, 10}, {3, 20}, {1, 50}, {0, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(decadeLabelStep(c.decadeWidth), c.step) << c.decadeWidth;
  }
  for (int width = 1; width <= 120; ++width) {
    EXPECT_GE(decadeLabelStep(width) * width, 40) << width;
  }
}

TEST(PlotScales, LabelTextsAreCutNumberTexts) {
  struct Case {
    float value;
    const char* axis4;
    const char* scale5;
  };
  const Case cases[] = {
      {-2, "-2.0", "-2.00"},      {0, " 0.0", " 0.00"},    {3, " 3.0", " 3.00"},
      {2.5f, " 2.5", " 2.50"},    {-180, "-180", "-180."}, {1234567, " 123", " 1234"},
      {1.0E-8f, " 1.0", " 1.00"},  // the exponent is cut off, as the fixed width demands
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cutNumberText(c.value, 4), c.axis4) << c.value;
    EXPECT_EQ(scaleLabelText(c.value), c.scale5) << c.value;
  }
}

TEST(PlotScales, NearestEvenSendsHalvesToTheEvenInteger) {
  const double in[] = {0.5, 1.5, 2.5, -0.5, -1.5, 0.49, 2.51};
  const int out[] = {0, 2, 2, 0, -2, 0, 3};
  for (size_t i = 0; i < std::size(in); ++i) EXPECT_EQ(nearestEven(in[i]), out[i]) << in[i];
}

TEST(PlotScales, NyquistScalesShareARangeWhenEqual) {
  const ValueRange re{-0.5f, 1}, im{-2, 0.25f};
  const NyquistScales own = nyquistScales(re, im, false);
  EXPECT_EQ(own.reMin, -0.5f);
  EXPECT_EQ(own.reMax, 1);
  EXPECT_EQ(own.imMin, -2);
  EXPECT_EQ(own.imMax, 0.25f);
  const NyquistScales equal = nyquistScales(re, im, true);
  EXPECT_EQ(equal.reMin, -2);
  EXPECT_EQ(equal.imMin, -2);
  EXPECT_EQ(equal.reMax, 1);
  EXPECT_EQ(equal.imMax, 1);
}

TEST(PlotScales, NyquistScaleValuesAreTheRealsNearestTheirExactValues) {
  // Ends of a scale whose span is far larger than one end: in 32-bit reals the
  // bottom line of 1e6 .. 1e-9 read -0.0625, and steps between lines lose digits.
  struct Case {
    float max, min;
  };
  const Case cases[] = {{1e6f, 1e-9f},  {999999.9f, 1e-9f}, {1.0E5f * 9.99999f, -3e-7f},
                        {123456.7f, 0}, {-1e-9f, -3e7f},    {3.0E38f, -3.0E38f},
                        {0.25f, -2}};
  for (const Case& c : cases) {
    EXPECT_EQ(nyquistScaleValue(c.max, c.min, 0), c.max) << c.max << " .. " << c.min;
    EXPECT_EQ(nyquistScaleValue(c.max, c.min, 10), c.min) << c.max << " .. " << c.min;
    for (int r = 1; r < 10; ++r) {
      const long double exact = c.max + (static_cast<long double>(c.min) - c.max) * r / 10;
      EXPECT_EQ(nyquistScaleValue(c.max, c.min, r), static_cast<float>(exact))
          << c.max << " .. " << c.min << " line " << r;
    }
  }
}

TEST(PlotScales, NyquistRealStepIsFiniteForAnySpan) {
  EXPECT_EQ(nyquistRealStep({-1, 3, 0, 1}), 0.01f);
  EXPECT_EQ(nyquistRealStep({-3.0E38f, 3.0E38f, 0, 1}), 1.5E36f);
}

TEST(PlotScales, NyquistFlatAxisIsWidenedSoPointsStayInside) {
  // A pure gain: every point is (2, 0).
  const NyquistScales s = nyquistScales({2, 2}, {0, 0}, false);
  EXPECT_LT(s.reMin, 2);
  EXPECT_GT(s.reMax, 2);
  EXPECT_LT(s.imMin, 0);
  EXPECT_GT(s.imMax, 0);
  EXPECT_EQ(nyquistX(s, 2), nyquistLeft + nyquistWidth / 2);
  EXPECT_EQ(nyquistY(s, 0), nyquistTop + nyquistHeight / 2);
  // Far too large for a widening by 1 to change the float.
  const NyquistScales big = nyquistScales({1.0E30f, 1.0E30f}, {-1.0E30f, -1.0E30f}, false);
  EXPECT_LT(big.reMin, big.reMax);
  EXPECT_LT(big.imMin, big.imMax);
}

TEST(PlotScales, NyquistPointsAndAxesFollowTheScales) {
  const NyquistScales s{-1, 3, -2, 1};
  EXPECT_EQ(nyquistX(s, -1), 222);
  EXPECT_EQ(nyquistX(s, 3), 622);
  EXPECT_EQ(nyquistY(s, 1), 30);
  EXPECT_EQ(nyquistY(s, -2), 180);
  EXPECT_EQ(imaginaryAxisX(s), 322);  // Re = 0 a quarter of the way
  EXPECT_EQ(realAxisY(s), 80);        // Im = 0 a third of the way down

  struct Case {
    NyquistScales s;
    int axisX, axisY;
  };
  const Case edges[] = {
      {{-3, -1, -3, -1}, 622, 30},  // all left of Re = 0 and below Im = 0
      {{1, 3, 1, 3}, 222, 180},     // all right of it and above
  };
  for (const Case& c : edges) {
    EXPECT_EQ(imaginaryAxisX(c.s), c.axisX) << c.s.reMin;
    EXPECT_EQ(realAxisY(c.s), c.axisY) << c.s.imMin;
  }
}

}  // namespace
}  // namespace trox
