// Plot arithmetic. Scale limits are 32-bit reals like the response they frame; pixel positions
// are worked out in double and rounded once.
#include "freq/screen/plot_scales.h"

#include <algorithm>
#include <cmath>

#include "ui/number_text.h"

namespace trox {
namespace {

// Pixel offsets stay far inside int whatever the data: a response point far off the scale
// still gives a finite, clippable coordinate.
constexpr double pixelLimit = 30000;

// Widened before subtracting, since the difference of two large 32-bit reals of opposite sign
// could overflow to infinity.
double spanOf(float min, float max) { return double(max) - double(min); }

// A flat 50 becomes 45 to 55 and a flat 0 becomes -1 to 1. The tenth matters for large values,
// where adding 1 would be lost in 32-bit rounding and the span would stay zero.
void widenFlat(float& min, float& max) {
  if (max != min) return;
  const float pad = std::max(1.0f, std::fabs(min) / 10);
  min -= pad;
  max += pad;
}

}  // namespace

LfcGeometry lfcGeometry(PlotSize size) {
  if (size == plotLarge) return LfcGeometry{0, 9, 12, 181, 10, 50, 551};
  return LfcGeometry{161, 148, 151, 41, 4, 250, 301};
}

int nearestEven(double x) {
  // clamp lets NaN through, and converting NaN to int is undefined, so it is caught first.
  // Infinities are clamped to the limit.
  if (std::isnan(x)) return 0;
  return int(std::nearbyint(std::clamp(x, -pixelLimit, pixelLimit)));
}

// Changes the caller's range when the span rounds to 0 or is negative: 0.2 to 0.6 becomes 0 to 1.
// A span of exactly 0.5 also rounds to the even 0. The result is at least 1, so callers can divide
// by it.
int axisDecades(FrequencyRange& range) {
  int e = nearestEven(range.lgOmegaMax - range.lgOmegaMin);
  if (e <= 0) {
    range.lgOmegaMax = float(nearestEven(range.lgOmegaMax));
    range.lgOmegaMin = range.lgOmegaMax - 1;
    e = 1;
  }
  return std::min(e, maxDecades);
}

int decadeLabelStep(int decadeWidth) {
  constexpr int labelPitch = 5 * 8;
  for (int step : {1, 2, 5, 10, 20, 50}) {
    if (step * decadeWidth >= labelPitch) return step;
  }
  return maxDecades;
}

// Rounds to the nearest multiple, then moves out one step if that fell inside the data: with step
// 5, -7 to 12 first gives -5 and 10, then -10 and 15.
ScaleRange lfcScaleRange(float min, float max, float step) {
  ScaleRange s;
  s.top = step * float(nearestEven(max / step));
  if (s.top < max) s.top += step;
  s.bottom = step * float(nearestEven(min / step));
  if (s.bottom > min) s.bottom -= step;
  // Reached when min and max are the same multiple of step: a flat 0 with step 5 gives -5 to 5.
  if (s.top == s.bottom) {
    s.top += step;
    s.bottom -= step;
  }
  return s;
}

std::string scaleLabelText(float value) {
  std::string text = formatNumber(value);
  if (text.size() < 5) text.append(5 - text.size(), '0');
  return text.substr(0, 5);
}

std::string cutNumberText(float value, int count) {
  return formatNumber(value).substr(0, size_t(count));
}

NyquistScales nyquistScales(ValueRange re, ValueRange im, bool equalScales) {
  NyquistScales s{re.min, re.max, im.min, im.max};
  if (equalScales) {
    s.reMax = s.imMax = std::max(re.max, im.max);
    s.reMin = s.imMin = std::min(re.min, im.min);
  }
  // Widened after the ranges are merged, so a shared range that is flat is caught too.
  widenFlat(s.reMin, s.reMax);
  widenFlat(s.imMin, s.imMax);
  return s;
}

// Both ends weighted: each product is exact in double, so the ends come out exact.
float nyquistScaleValue(float max, float min, int r) {
  return float((double(max) * (10 - r) + double(min) * r) / 10);
}

float nyquistRealStep(const NyquistScales& s) {
  return float(spanOf(s.reMin, s.reMax) / nyquistWidth);
}

int nyquistX(const NyquistScales& s, float re) {
  return nyquistLeft +
         nearestEven(nyquistWidth * (double(re) - s.reMin) / spanOf(s.reMin, s.reMax));
}

// Screen y grows downwards, so the distance is taken from imMax: imMax lands on 30 and imMin on
// 180.
int nyquistY(const NyquistScales& s, float im) {
  return nyquistTop +
         nearestEven(nyquistHeight * (double(s.imMax) - im) / spanOf(s.imMin, s.imMax));
}

// With all values negative, zero lies above the area and the axis goes to the top edge; with all
// positive, to the bottom. For -2 to 1 it is at 30 + 150 * 1 / 3 = 80.
int realAxisY(const NyquistScales& s) {
  if (s.imMax < 0) return nyquistTop;
  if (s.imMin > 0) return nyquistTop + nyquistHeight;
  return nyquistTop + nearestEven(nyquistHeight * double(s.imMax) / spanOf(s.imMin, s.imMax));
}

// Mirrors realAxisY for the other direction: all-negative real parts put the axis at the right
// edge, and -1 to 3 puts it at 222 + 400 * 1 / 4 = 322.
int imaginaryAxisX(const NyquistScales& s) {
  if (s.reMax < 0) return nyquistLeft + nyquistWidth;
  if (s.reMin > 0) return nyquistLeft;
  return nyquistLeft + nearestEven(nyquistWidth * (0.0 - s.reMin) / spanOf(s.reMin, s.reMax));
}

}  // namespace trox
