// The result windows. Geometry (top = panelBoxTop, xw = 151 or 395): area xw .. xw + 243 by
// top + 1 .. maxY - 1; the plot 200 x 40 pixels from (xw + 35, top + 6); the scale is
// windowMin .. windowMax of the window and the time axis t0 .. tK of the settings.
#include "results/result_windows.h"

#include <algorithm>
#include <cmath>

#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "model/model_store.h"
#include "platform/graphics.h"
#include "results/result_series.h"
#include "results/results_state.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "ui/clear_area.h"
#include "ui/glyph_text.h"
#include "ui/number_text.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Turns values and times into pixels and draws them in the two windows, window k using index k - 1
// of the shared scale and block arrays. plotResultWindow has two paths: drawInFull sets a new
// scale and redraws frame and curve, while the other adds one segment between the last two points
// on the scale as it stands. The flag runState.graphsCompressed asks for the full path and is
// lowered once that is done. The scale must be set before windowValueY is called.
int16_t plotLeft(int k) { return int16_t(windowLeft(k) + 35); }
int16_t plotTop() { return int16_t(screenState.panelBoxTop + 6); }

void drawGrid(int k) {
  const int x0 = plotLeft(k), y0 = plotTop();
  for (int row = 0; row <= 4; ++row) {
    for (int x = x0; x <= x0 + 200; x += 4) putPixel(int16_t(x), int16_t(y0 + 10 * row), 15);
  }
  for (int column = 0; column <= 4; ++column) {
    for (int y = y0; y <= y0 + 40; y += 2) putPixel(int16_t(x0 + 50 * column), int16_t(y), 15);
  }
}

void drawWindowNumber(int k, bool on) {
  const char text[4] = {' ', char('0' + k), ' ', 0};
  // The number is inverted for a window that is on and normal for one that is off.
  drawTextMode(int16_t(windowLeft(k) + 211), int16_t(screenState.maxY - 8), on ? notPut : copyPut,
               text);
}

// The whole curve with a scale 10 % wider than the series range on each side.
void drawInFull(int k, int block) {
  ValueRange range = seriesRange(block);
  const float margin = (range.max - range.min) / 10;
  results.windowMax[k - 1] = range.max + margin;
  results.windowMin[k - 1] = range.min - margin;
  drawResultWindow(k);
  int rows = 0;
  const float* points = seriesPoints(block, rows);
  const double span = double(programEngine().simSettings.tK) - programEngine().simSettings.t0;
  const int x0 = plotLeft(k);
  setColor(15);
  for (int i = 0; i + 1 < rows; ++i) {
    const int xa = x0 + nearestInt(200.0 * i * programEngine().runState.recordInterval / span);
    const int xb =
        x0 + nearestInt(200.0 * (i + 1) * programEngine().runState.recordInterval / span);
    line(int16_t(xa), windowValueY(k, points[i]), int16_t(xb), windowValueY(k, points[i + 1]));
  }
}

}  // namespace

int16_t windowLeft(int k) { return k == 1 ? 151 : 395; }

int nearestInt(double a) { return int(std::lround(a)); }

std::string windowLabelText(float value) {
  const std::string text = compactNumber(value, 4);
  return text.empty() ? " " : text;
}

int16_t windowLabelY(int k) { return int16_t(screenState.panelBoxTop + 1 + 10 * k); }

int16_t windowValueY(int k, float value) {
  const double low = results.windowMin[k - 1], high = results.windowMax[k - 1];
  const int top = screenState.panelBoxTop;
  // On a scale from -1 to 11 the value 5 gives 40 * 6 / 12 = 20, half way down the plot. The two
  // ends of the scale must differ.
  const double y = top + 6 + 40.0 * (high - value) / (high - low);
  // Limited before the rounding so that a far value cannot overflow the integer.
  const double limited = std::clamp(y, double(top), double(screenState.maxY));
  return int16_t(nearestInt(limited));
}

int16_t windowTimeX(int k, float t) {
  const double span = double(programEngine().simSettings.tK) - programEngine().simSettings.t0;
  return int16_t(plotLeft(k) +
                 nearestInt(200.0 * (double(t) - programEngine().simSettings.t0) / span));
}

void clearResultWindow(int k) {
  const int16_t xw = windowLeft(k);
  clearArea(xw, int16_t(screenState.panelBoxTop + 1), int16_t(xw + 243),
            int16_t(screenState.maxY - 1));
}

void drawResultWindow(int k) {
  const int16_t xw = windowLeft(k);
  const int16_t top = screenState.panelBoxTop;
  clearResultWindow(k);
  setColor(15);
  line(0, top, screenState.maxX, top);
  drawGrid(k);
  const float low = results.windowMin[k - 1], high = results.windowMax[k - 1];
  for (int label = 0; label <= 4; ++label) {
    const float value = high - (high - low) * float(label) / 4;
    drawText(int16_t(xw + 3), windowLabelY(label), windowLabelText(value));
  }
  drawWindowNumber(k, programEngine().modelStore.resultBlock[k - 1] >= 0);
}

void plotResultWindow(int k, bool inFull) {
  const int block = programEngine().modelStore.resultBlock[k - 1];
  if (!seriesExist() || block < 1) return;
  if (inFull) {
    drawInFull(k, block);
    return;
  }
  const int count = programEngine().runState.pointCount;
  if (count < 2) return;
  const float v = seriesPoint(block, count - 1);
  const float before = seriesPoint(block, count - 2);
  const bool inside = v >= results.windowMin[k - 1] && v <= results.windowMax[k - 1];
  if (!inside && results.autoRescale) {
    drawInFull(k, block);
    return;
  }
  const float t = programEngine().runState.simTime;
  setColor(15);
  line(windowTimeX(k, t - programEngine().runState.recordInterval), windowValueY(k, before),
       windowTimeX(k, t), windowValueY(k, v));
}

void plotBothWindows(bool inFull) {
  plotResultWindow(1, inFull);
  plotResultWindow(2, inFull);
}

void labelBlock(int n, char c1, char c2) {
  if (n < 1 || n > blockCount(programEngine())) return;
  if (c1 == ' ') {
    showBlock(n, 3);
    return;
  }
  const ScreenRect r = blockScreenRect(n);
  if (r.x1 <= 1 || r.y1 <= 10 || r.x2 > diagramRightEdge() || r.y2 > editor.diagramBottom) return;
  const char text[4] = {' ', c1, c2, 0};
  const int16_t x1 = int16_t(r.x2 - 23), y1 = int16_t(r.y1);
  drawTextInBox(x1, y1, int16_t(r.x2), int16_t(y1 + 7), text);
  invertArea(x1, y1, int16_t(r.x2), int16_t(y1 + 7));
}

void labelWindowBlocks() {
  for (int k = 1; k <= 2; ++k) {
    if (programEngine().modelStore.resultBlock[k - 1] > 0)
      labelBlock(programEngine().modelStore.resultBlock[k - 1], char('0' + k), ' ');
  }
}

}  // namespace trox
