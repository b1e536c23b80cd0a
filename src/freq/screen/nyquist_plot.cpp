// The Nyquist plot: a 400 x 150 pixel area at (222, 30), ten grid steps each way, the axes
// through the origin (at the area's edge when the origin lies outside), and a circle at the
// lowest frequency where the curve begins.
#include "freq/screen/nyquist_plot.h"

#include <string>

#include "freq/screen/plot_drawing.h"
#include "freq/screen/plot_scales.h"
#include "platform/graphics.h"
#include "ui/clear_area.h"
#include "ui/cp866_text.h"
#include "ui/glyph_text.h"
#include "ui/number_text.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

constexpr int frameLeft = 100, frameTop = 10;
constexpr int axisRight = 639, axisTop = 10;

// Ten steps of 40 by 15 pixels fill the 400 x 150 area exactly, so r runs to 10 to include both
// edges. Each column gets 150 / 2 + 1 = 76 dots, the last falling on the bottom edge.
void drawGrid() {
  for (int r = 0; r <= 10; ++r) {
    dotsAcross(nyquistLeft, nyquistLeft + nyquistWidth, nyquistTop + 15 * r, 4);
    dotsDown(nyquistLeft + 40 * r, nyquistTop, nyquistHeight / 2 + 1, 2);
  }
}

void drawScales(const NyquistScales& s) {
  for (int r = 0; r <= 10; ++r) {
    fontText(110, 26 + 15 * r, formatNumber(nyquistScaleValue(s.imMax, s.imMin, r)));
  }
  const std::string realRange = "minX=" + formatNumber(s.reMin) +
                                "  maxX=" + formatNumber(s.reMax) + cp866("  шагХ=") +
                                formatNumber(nyquistRealStep(s));
  drawText(182, int16_t(screenState.maxY - 10), realRange);
}

// Both axes run on past the plotting area to the frame's edge, where their arrowheads sit. The
// imaginary axis is two pixels wide, so its right barb starts from x + 1.
void drawAxes(const NyquistScales& s) {
  const int16_t y = int16_t(realAxisY(s));
  line(nyquistLeft, y, axisRight, y);
  line(axisRight - 10, int16_t(y - 5), axisRight, y);
  line(axisRight - 10, int16_t(y + 5), axisRight, y);
  const int16_t x = int16_t(imaginaryAxisX(s));
  line(x, nyquistTop + nyquistHeight, x, axisTop);
  line(int16_t(x + 1), nyquistTop + nyquistHeight, int16_t(x + 1), axisTop);
  line(int16_t(x - 4), axisTop + 4, x, axisTop);
  line(int16_t(x + 5), axisTop + 4, int16_t(x + 1), axisTop);
}

}  // namespace

SavedImage drawNyquistPlot(const FrequencyResponse& response, bool equalScales) {
  const int maxX = screenState.maxX, maxY = screenState.maxY;
  // Saved before anything is cleared; the caller keeps the image and puts it back to close the
  // plot.
  SavedImage under = saveAreaAlways(0, 0, int16_t(maxX), int16_t(maxY));
  clearArea(frameLeft, frameTop, maxX - 1, maxY - 1);
  setColor(15);
  setLineStyle(solidLine, 0xFFFF, normalWidth);
  rectangle(frameLeft, frameTop, int16_t(maxX), int16_t(maxY));
  const int n = response.count;
  // An empty response leaves just the cleared frame. The image is still returned so that closing
  // works as usual, and the reads of element 0 below need at least one point.
  if (n < 1) return under;

  const NyquistScales s = nyquistScales(rangeOf(response.first.data(), n),
                                        rangeOf(response.second.data(), n), equalScales);
  drawGrid();
  drawScales(s);
  drawAxes(s);
  int x = nyquistX(s, response.first[0]), y = nyquistY(s, response.second[0]);
  circle(int16_t(x), int16_t(y), 5);
  // Each segment starts at the pixel where the last one ended, so rounding leaves no gaps; a
  // single point shows only the circle.
  for (int i = 1; i < n; ++i) {
    const int x2 = nyquistX(s, response.first[size_t(i)]),
              y2 = nyquistY(s, response.second[size_t(i)]);
    line(int16_t(x), int16_t(y), int16_t(x2), int16_t(y2));
    x = x2;
    y = y2;
  }
  return under;
}

}  // namespace trox
