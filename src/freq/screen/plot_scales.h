// The arithmetic of the frequency plots, apart from any drawing: the geometry of the two LFC
// sizes, the decades of the frequency axis, the rounded amplitude and phase scales, the label
// texts, and the scales and pixel positions of the Nyquist plot.
#pragma once

#include <cstdint>
#include <string>

#include "freq/frequency_response.h"

namespace trox {

enum PlotSize : uint8_t { plotSmall = 0, plotLarge = 1 };

// Pixels of an LFC plot: the frame from (frameLeft, frameTop) to the screen's corner, the grid
// from y0 over h pixels in d divisions, the curve from x0 over w pixels (one per point).
struct LfcGeometry {
  int16_t frameLeft = 0, frameTop = 0;
  int y0 = 0, h = 0, d = 0, x0 = 0, w = 0;
};
LfcGeometry lfcGeometry(PlotSize size);

// The integer nearest to x, halves going to the even one.
int nearestEven(double x);

// Whole decades the axis shows: nearest(lgOmegaMax - lgOmegaMin). Less than one resets the
// range to the decade ending at the rounded high end and gives 1. At most maxDecades.
constexpr int maxDecades = 100;
int axisDecades(FrequencyRange& range);

// Every how many decades the frequency axis is labelled: the least of 1, 2, 5, 10, 20, 50 and
// 100 that leaves room for a label and a blank (5 characters) between labels.
int decadeLabelStep(int decadeWidth);

// A scale from top to bottom in multiples of step that holds min..max (never empty).
struct ScaleRange {
  float top = 0, bottom = 0;
};
ScaleRange lfcScaleRange(float min, float max, float step);

// The number text padded with "0" to at least 5 characters and cut to 5 (scale values).
std::string scaleLabelText(float value);
// The first count characters of the number text (axis labels).
std::string cutNumberText(float value, int count);

// Scales of the Nyquist plot: with equal scales both axes share one range; an axis whose
// values are all equal is widened on either side by 1 (or a tenth of the value when that is
// more), so nothing divides by a zero span.
struct NyquistScales {
  float reMin = 0, reMax = 0, imMin = 0, imMax = 0;
};
NyquistScales nyquistScales(ValueRange re, ValueRange im, bool equalScales);
// The value of grid line r (0 the top, 10 the bottom) of a Nyquist scale from max down to min,
// in double so that the ends are exact and every line shows the real nearest its value.
float nyquistScaleValue(float max, float min, int r);
// The real part per pixel of the plotting area, in double: the span may exceed the 32-bit range.
float nyquistRealStep(const NyquistScales& s);

// Pixels of the Nyquist plot: the plotting area is 400 x 150 pixels with its corner at
// (222, 30); the axes where Re = 0 and Im = 0 lie, at the area's edge when outside it.
constexpr int nyquistLeft = 222, nyquistTop = 30, nyquistWidth = 400, nyquistHeight = 150;
int nyquistX(const NyquistScales& s, float re);
int nyquistY(const NyquistScales& s, float im);
int realAxisY(const NyquistScales& s);
int imaginaryAxisX(const NyquistScales& s);

}  // namespace trox
