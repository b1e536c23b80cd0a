// LFC plots. The frequency axis has one solid line per decade and dotted lines at 2, 4, 6 and
// 8 times the decade's start; it is labelled in lg w, or in w itself when it spans a single
// decade. Amplitude and phase share the grid, each with its own scale rounded outwards to
// steps of 5 dB and 90 degrees.
#include "freq/screen/lfc_plot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "freq/screen/plot_drawing.h"
#include "platform/graphics.h"
#include "session/program_engine.h"
#include "ui/clear_area.h"
#include "ui/cp866_text.h"
#include "ui/glyph_text.h"
#include "ui/number_text.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Vertical grid lines end here whatever the size; the axis labels take the rows below.
constexpr int gridLinesBottom = 190;

// The axis name stands left of the first label; the large plot's margin is too narrow for
// both on the bottom row, so there the name takes the row above it, still below the scale.
void drawFrequencyLabels(const LfcGeometry& g, PlotSize size, int e, int dw) {
  const int maxY = screenState.maxY;
  const FrequencyRange& r = programEngine().frequencyRange;
  const int nameY = size == plotLarge ? maxY - 15 : maxY - 7;
  const int nameRight = size == plotLarge ? g.x0 - 1 : g.x0 - 20;
  fontText(g.frameLeft + 1, nameY, "lg(W):");
  // Decades narrower than a label get a label only every few of them; the grid keeps them all.
  for (int k = 0; k <= e; k += decadeLabelStep(dw)) {
    const float lg = r.lgOmegaMin + (r.lgOmegaMax - r.lgOmegaMin) * float(k) / float(e);
    fontText(g.x0 + k * dw - 20, maxY - 7, cutNumberText(lg, 4));
  }
  if (e != 1) return;
  // A single decade reads better in w itself: its start and 2, 4, 6, 8 and 10 times that.
  // Towards the decade's end the labels crowd; each keeps what fits before the next one.
  fontTextInBox(g.frameLeft + 1, nameY, nameRight, nameY + 6, "W,1/s:");
  const float omegaMin = omegaOfLg(r.lgOmegaMin);
  auto labelX = [&](int m) {
    return g.x0 - 20 + (m == 0 ? 0 : nearestEven(std::log10(2.0 * m) * g.w));
  };
  for (int m = 0; m <= 5; ++m) {
    const int x = labelX(m);
    const int room = m < 5 ? (labelX(m + 1) - x) / 8 : 5;
    const float omega = m == 0 ? omegaMin : float(2 * m) * omegaMin;
    const std::string label = cutNumberText(omega, std::min(5, room));
    fontTextInBox(x, maxY - 7, x + 8 * int(label.size()) - 1, maxY - 1, label);
  }
}

// The scale values from the top line down; the large plot leaves out its top line's value,
// where the scale names stand. The large plot's margin right of the grid is narrower than a
// phase value: there the values stand right-aligned at the frame, over the grid's end, each in
// a cleared box so that the grid's last line does not run through it.
void drawScaleValues(const LfcGeometry& g, PlotSize size, const ScaleRange& amplitude,
                     const ScaleRange& phase) {
  const int rowStep = g.h / g.d;
  for (int k = size == plotSmall ? 0 : 1; k < g.d; ++k) {
    const int y = g.y0 + rowStep * k - 2;
    const float a = amplitude.top - float(k) * (amplitude.top - amplitude.bottom) / float(g.d);
    const float p = phase.top - float(k) * (phase.top - phase.bottom) / float(g.d);
    fontText(g.x0 - 45, y, scaleLabelText(a));
    const std::string phaseText = scaleLabelText(p);
    const int width = 8 * int(phaseText.size());
    const int phaseX = std::min(g.x0 + g.w + 2, screenState.maxX - width - 1);
    fontTextInBox(phaseX, y, phaseX + width - 1, y + 7, phaseText);
  }
}

int curveY(const LfcGeometry& g, const ScaleRange& s, double perPixel, float value) {
  return g.y0 + nearestEven((double(s.top) - value) / perPixel);
}

}  // namespace

void drawLfcFrame(PlotSize size) {
  const LfcGeometry g = lfcGeometry(size);
  const int maxX = screenState.maxX, maxY = screenState.maxY;
  clearArea(g.frameLeft, g.frameTop, maxX - 1, maxY - 1);
  setColor(15);
  setLineStyle(solidLine, 0xFFFF, normalWidth);
  rectangle(g.frameLeft, g.frameTop, int16_t(maxX), int16_t(maxY));

  for (int k = 0; k <= g.d; ++k) dotsAcross(g.x0, g.x0 + 4 * (g.w / 4), g.y0 + (g.h / g.d) * k, 4);

  const int e = axisDecades(programEngine().frequencyRange);
  const int dw = g.w / e;
  const int dotCount = (gridLinesBottom + 1 - g.y0) / 2 + 1;
  for (int k = 0; k <= e; ++k) {
    const int x = g.x0 + k * dw;
    line(int16_t(x), int16_t(g.y0), int16_t(x), gridLinesBottom);
    if (k == e) break;
    for (int m = 1; m <= 4; ++m)
      dotsDown(x + nearestEven(std::log10(2.0 * m) * dw), g.y0, dotCount, 2);
  }
  drawFrequencyLabels(g, size, e, dw);
}

void drawLfcCurves(const FrequencyResponse& response, PlotSize size) {
  const LfcGeometry g = lfcGeometry(size);
  const int n = response.count;
  if (n < 2) return;
  const ValueRange a = rangeOf(response.first.data(), n);
  const ValueRange p = rangeOf(response.second.data(), n);
  const ScaleRange amplitude = lfcScaleRange(a.min, a.max, 5);
  const ScaleRange phase = lfcScaleRange(p.min, p.max, 90);

  drawText(int16_t(g.frameLeft + 1), int16_t(g.y0 - 1), cp866("A,дБ:"));
  const std::string phaseName = cp866("F,гpд");
  drawText(int16_t(screenState.maxX - 8 * int(phaseName.size()) - 1), int16_t(g.y0 - 1), phaseName);
  drawScaleValues(g, size, amplitude, phase);

  const double amplitudePerPixel = (double(amplitude.top) - amplitude.bottom) / (g.h - 1);
  const double phasePerPixel = (double(phase.top) - phase.bottom) / (g.h - 1);
  const double xs = double(g.w) / (n - 1);
  setColor(15);
  for (int i = 1; i < n; ++i) {
    const int x1 = g.x0 + nearestEven((i - 1) * xs);
    const int x2 = x1 + nearestEven(xs);
    const int a1 = curveY(g, amplitude, amplitudePerPixel, response.first[size_t(i - 1)]);
    const int a2 = curveY(g, amplitude, amplitudePerPixel, response.first[size_t(i)]);
    line(int16_t(x1), int16_t(a1), int16_t(x2), int16_t(a2));
    line(int16_t(x1), int16_t(a1 - 1), int16_t(x2), int16_t(a2 - 1));
    const int p1 = curveY(g, phase, phasePerPixel, response.second[size_t(i - 1)]);
    const int p2 = curveY(g, phase, phasePerPixel, response.second[size_t(i)]);
    line(int16_t(x1), int16_t(p1), int16_t(x2), int16_t(p2));
  }
}

}  // namespace trox
