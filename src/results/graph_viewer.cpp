// The graph viewer. Both plots share the value scale Y(v) = y0 + nearest(150 (ymax - v) /
// (ymax - ymin)); the black-and-white plot spans x from x0 over 500 (time) or 400 (phase)
// pixels, the colour plot over 200 pixels from x 80. Keys are read after the drawing.
#include "results/graph_viewer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "editor/block_pick.h"
#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "model/key_code.h"
#include "model/model_store.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "results/result_screen.h"
#include "results/result_series.h"
#include "results/result_windows.h"
#include "results/results_state.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "ui/cp866_text.h"
#include "ui/error_report.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/number_text.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Draws recorded series as curves, against time or one against another, in black and white or in
// colour. chooseViewerBlocks gathers the blocks and calls timePlot or phasePlot, which fill a Plot
// with blocks and value ranges and pass it to runViewer. That loop saves the screen, draws, waits
// for a key and draws again until Esc, then puts the screen back. Mode, colours and delay live in
// the shared results state, so they carry over from one plot to the next.
struct Plot {
  bool phase = false;
  int count = 0;
  int16_t blocks[4] = {};  // time plot; phase: blocks[0] X, blocks[1] Y
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

bool colourMode() { return results.viewerMode == 1; }

// Top and bottom lie 150 pixels apart in both modes and must match the grid rows, drawn at 12 + 15
// k and 14 + 15 k.
int plotTop() { return colourMode() ? 14 : 12; }
int plotBottom() { return colourMode() ? 164 : 162; }

// Screen y grows downwards, so ymax lands on the top row. In black and white with a range of 0 to
// 10, v = 4 gives 150 * 6 / 10 = 90 and y = 102. ymax must differ from ymin, as the difference is
// the divisor.
int valueY(const Plot& p, float v) {
  return plotTop() + nearestInt(150.0 * (double(p.ymax) - v) / (double(p.ymax) - p.ymin));
}

// The time or X axis runs through value 0 when the range includes it, else along the bottom edge.
// A range of -5 to 10 puts it 150 * 10 / 15 = 100 pixels below the top.
int axisY(const Plot& p) {
  if (p.ymin <= 0 && 0 <= p.ymax)
    return plotTop() + nearestInt(150.0 * p.ymax / (double(p.ymax) - p.ymin));
  return plotBottom();
}

// Called after every segment, so a positive delay makes the curve grow visibly.
void pause() {
  if (results.segmentDelay > 0) delayMs(uint32_t(results.segmentDelay));
}

// 101 dots make 100 gaps, so steps of 5 and 4 cover the 500 and 400 pixel widths of the two plots.
void dottedRow(int y, int x0, int step) {
  for (int i = 0; i <= 100; ++i) putPixel(int16_t(x0 + i * step), int16_t(y), 1);
}

void dottedColumn(int x) {
  for (int y = 12; y <= 162; y += 2) putPixel(int16_t(x), int16_t(y), 1);
}

// The text starts at y and reads upwards. The default style is set again at the end because later
// labels are drawn without choosing a font.
void verticalLabel(int x, int y, const std::string& text) {
  setTextStyle(smallFont, vertDir, 4);
  outTextXY(int16_t(x), int16_t(y), text);
  setTextStyle(defaultFont, horizDir, 1);
}

// The 11 labels of the value scale, each in at most `width` characters of the default font.
void valueLabels(const Plot& p, int x, int y0, int width) {
  setTextStyle(defaultFont, horizDir, 1);
  setTextJustify(leftText, topText);
  for (int k = 0; k <= 10; ++k) {
    const float value = scaleLabelValue(p.ymax, p.ymin, k, 10);
    outTextXY(int16_t(x), int16_t(y0 + 15 * k), compactNumber(value, width));
  }
}

// The colour of time curve j in colour mode: the line colour first, then the colour that is
// neither line nor grid, then the grid colour; with the four line styles every curve differs.
uint8_t curveColour(int j) {
  uint8_t colours[3] = {uint8_t(results.viewerLineColour), 0, 0};
  int count = 1;
  for (int c = 1; c <= 3; ++c) {
    if (c != results.viewerLineColour && c != results.viewerAxisColour)
      colours[count++] = uint8_t(c);
  }
  if (results.viewerAxisColour != results.viewerLineColour)
    colours[count++] = uint8_t(results.viewerAxisColour);
  return colours[j % count];
}

// The series points of the plot's curve j, or null when it has fewer than 2 points.
const float* curvePoints(int block, int& rows) {
  const float* points = seriesPoints(block, rows);
  return rows >= 2 ? points : nullptr;
}

// The x of point i on a time scale of width pixels from x0: its time t0 + i x interval
// against the labels' t0 .. tK, whatever the number of points.
int timeX(int i, int x0, int width) {
  const Engine& engine = programEngine();
  const double span = double(engine.simSettings.tK) - engine.simSettings.t0;
  if (span == 0) return x0;
  return x0 + nearestInt(double(width) * i * double(engine.runState.recordInterval) / span);
}

void drawTimeCurves(const Plot& p, int x0, int width) {
  for (int j = 0; j < p.count; ++j) {
    int rows = 0;
    const float* points = curvePoints(p.blocks[j], rows);
    if (points == nullptr) continue;
    setLineStyle(uint8_t(j), 0, normalWidth);
    if (colourMode()) setColor(curveColour(j));
    for (int i = 0; i + 1 < rows; ++i) {
      line(int16_t(timeX(i, x0, width)), int16_t(valueY(p, points[i])),
           int16_t(timeX(i + 1, x0, width)), int16_t(valueY(p, points[i + 1])));
      pause();
    }
    setLineStyle(solidLine, 0, normalWidth);
  }
  if (colourMode()) setColor(uint8_t(results.viewerLineColour));
}

void drawPhaseCurve(const Plot& p, int x0, int width, int radius) {
  int xRows = 0, yRows = 0;
  const float* xs = curvePoints(p.blocks[0], xRows);
  // Both pointers are in use together below, so fetching the second series must not invalidate the
  // first.
  const float* ys = curvePoints(p.blocks[1], yRows);
  if (xs == nullptr || ys == nullptr) return;
  // Points are paired by index, so the curve ends with the shorter series.
  const int rows = std::min(xRows, yRows);
  auto xOf = [&](float v) {
    return x0 + nearestInt(double(width) * (double(v) - p.xmin) / (double(p.xmax) - p.xmin));
  };
  // The circle marks the first point and so shows where the curve starts.
  circle(int16_t(xOf(xs[0])), int16_t(valueY(p, ys[0])), int16_t(radius));
  for (int i = 0; i + 1 < rows; ++i) {
    line(int16_t(xOf(xs[i])), int16_t(valueY(p, ys[i])), int16_t(xOf(xs[i + 1])),
         int16_t(valueY(p, ys[i + 1])));
    pause();
  }
}

void drawBlackAndWhite(const Plot& p) {
  const int x0 = p.phase ? 222 : 122;
  const int left = p.phase ? 100 : 0;
  setViewPort(int16_t(left), 0, 639, 199, true);
  clearViewPort();
  setViewPort(0, 0, 639, 199, true);
  setColor(1);
  setLineStyle(solidLine, 0, normalWidth);
  rectangle(int16_t(left), 0, 639, 199);
  drawText(int16_t(p.phase ? 222 : 152), 3, cp866("F5-Цвeт  F6-Cкopocть  ESC-Bыxoд"));
  const int rowStep = p.phase ? 4 : 5, columnStep = p.phase ? 40 : 50;
  for (int k = 0; k <= 10; ++k) dottedRow(12 + 15 * k, x0, rowStep);
  for (int k = 0; k <= 10; ++k) dottedColumn(x0 + columnStep * k);
  valueLabels(p, p.phase ? 110 : 10, 8, 12);
  for (int k = 0; k <= 10; ++k) {
    if (p.phase) {
      const float value = scaleLabelValue(p.xmin, p.xmax, k, 10);
      verticalLabel(224 + 40 * k, 201, formatNumber(value).substr(0, 7));
    } else {
      const float t0 = programEngine().simSettings.t0, tK = programEngine().simSettings.tK;
      verticalLabel(124 + 50 * k, 201, formatNumber(scaleLabelValue(t0, tK, k, 10)).substr(0, 6));
    }
  }
  const int y = axisY(p);
  line(int16_t(x0), int16_t(y), 639, int16_t(y));
  line(629, int16_t(y - 5), 639, int16_t(y));
  line(629, int16_t(y + 5), 639, int16_t(y));
  if (!p.phase) outTextXY(627, int16_t(y - 6), "t");
  int xAxis = x0;
  if (p.phase && p.xmin <= 0 && 0 <= p.xmax) {
    xAxis = x0 + nearestInt(400.0 * (0.0 - p.xmin) / (double(p.xmax) - p.xmin));
  }
  line(int16_t(xAxis), 162, int16_t(xAxis), 0);
  line(int16_t(xAxis + 1), 162, int16_t(xAxis + 1), 0);
  line(int16_t(xAxis - 4), 4, int16_t(xAxis), 0);
  line(int16_t(xAxis + 5), 4, int16_t(xAxis + 1), 0);
  if (p.phase) {
    drawPhaseCurve(p, x0, 400, 5);
  } else {
    drawTimeCurves(p, x0, 500);
  }
}

void drawColour(const Plot& p) {
  setBkColor(uint8_t(results.viewerBackground));
  clearDevice();
  const int16_t maxY = getMaxY();
  setLineStyle(solidLine, 0, normalWidth);
  setColor(uint8_t(results.viewerAxisColour));
  for (int k = 0; k <= 10; ++k) line(80, int16_t(14 + 15 * k), 280, int16_t(14 + 15 * k));
  for (int k = 0; k <= 5; ++k) line(int16_t(80 + 40 * k), 14, int16_t(80 + 40 * k), 164);
  setColor(uint8_t(results.viewerLineColour));
  const int y = axisY(p);
  line(80, int16_t(y), 300, int16_t(y));
  line(296, int16_t(y - 4), 300, int16_t(y));
  line(296, int16_t(y + 4), 300, int16_t(y));
  if (!p.phase) {
    setTextStyle(smallFont, horizDir, 4);
    outTextXY(305, int16_t(y - 8), "t");
  }
  if (p.phase) {
    int x = 80;
    if (p.xmin <= 0 && 0 <= p.xmax)
      x = 80 + nearestInt(200.0 * (0.0 - p.xmin) / (double(p.xmax) - p.xmin));
    line(int16_t(x), 164, int16_t(x), 10);
    line(int16_t(x), 10, int16_t(x - 3), 13);
    line(int16_t(x), 10, int16_t(x + 3), 13);
  }
  // The 320-pixel screen holds 40 characters: the key line ends before F5, which stands with
  // ESC, the other way out, in the box at the bottom left. The box ends before the first time
  // label (x 85), and the value labels before the grid (x 80).
  setTextStyle(defaultFont, horizDir, 1);
  outTextXY(0, 0,
            p.phase ? "F1-Back   F2-Axis   F3-Line   F4-Palette"
                    : "F1-Back  F2-Axis  F3-Line  F4-Palette");
  rectangle(0, int16_t(maxY - 20), 82, maxY);
  outTextXY(1, int16_t(maxY - 18), "F5-B & W");
  outTextXY(1, int16_t(maxY - 9), "ESC-Return");
  valueLabels(p, 5, 10, 9);
  for (int k = 0; k <= 5; ++k) {
    if (p.phase) {
      verticalLabel(85 + 40 * k, maxY,
                    formatNumber(scaleLabelValue(p.xmin, p.xmax, k, 5)).substr(0, 7));
    } else {
      const float t0 = programEngine().simSettings.t0, tK = programEngine().simSettings.tK;
      verticalLabel(85 + 40 * k, maxY, formatNumber(scaleLabelValue(t0, tK, k, 5)).substr(0, 6));
    }
  }
  if (p.phase) {
    drawPhaseCurve(p, 80, 200, 3);
  } else {
    drawTimeCurves(p, 80, 200);
  }
}

void systemMode() {
  setGraphMode(cgaHiMode);
  setTextJustify(leftText, topText);
}

void colourModeOn() {
  // The palette number is added to the first colour mode, so a new palette means setting the mode
  // again.
  setGraphMode(int16_t(cgaPalette0Mode + results.viewerPalette));
  setTextJustify(leftText, topText);
}

void draw(const Plot& p) {
  if (colourMode()) {
    drawColour(p);
  } else {
    drawBlackAndWhite(p);
  }
}

// Steps up to 3 and then back to low. Axis and line colours pass 1, so cycling does not bring them
// to colour 0, the background.
int16_t cycle(int16_t value, int16_t low) { return value >= 3 ? low : int16_t(value + 1); }

void runViewer(Plot& p) {
  const int16_t maxX = screenState.maxX, maxY = screenState.maxY;
  // Saved before any switch to colour, because setting a graphics mode clears the screen.
  SavedImage screen = saveAreaAlways(0, 0, maxX, maxY);
  if (colourMode()) colourModeOn();
  for (;;) {
    draw(p);
    KeyCode key;
    // A key with no function in the current mode goes round this inner loop without a redraw; a
    // handled one leaves it and the plot is drawn again, now with the changed settings.
    for (;;) {
      key = readKeyCode();
      if (colourMode()) {
        if (key == keyF1)
          results.viewerBackground = cycle(results.viewerBackground, 0);
        else if (key == keyF2)
          results.viewerAxisColour = cycle(results.viewerAxisColour, 1);
        else if (key == keyF3)
          results.viewerLineColour = cycle(results.viewerLineColour, 1);
        else if (key == keyF4) {
          results.viewerPalette = cycle(results.viewerPalette, 0);
          colourModeOn();
        } else if (key == keyF5) {
          results.viewerMode = 2;
          systemMode();
        } else if (key != keyEsc)
          continue;
      } else {
        if (key == keyF5) {
          results.viewerMode = 1;
          colourModeOn();
        } else if (key == keyF6) {
          speedDialog();
        } else if (key != keyEsc)
          continue;
      }
      break;
    }
    if (key == keyEsc) break;
  }
  // The saved image belongs to the system mode, so that mode comes back first. viewerMode is left
  // alone, and the next plot opens as this one closed.
  if (colourMode()) systemMode();
  setColor(15);
  putSaved(screen, 0, 0, copyPut);
}

void rangeOver(Plot& p) {
  // The limits start the wrong way round so that the first series replaces both; the range then
  // covers all curves of the plot.
  p.ymin = 1.0e38f;
  p.ymax = -1.0e38f;
  for (int j = 0; j < p.count; ++j) {
    const ValueRange r = seriesRange(p.blocks[j]);
    p.ymin = std::min(p.ymin, r.min);
    p.ymax = std::max(p.ymax, r.max);
  }
}

bool inList(const int16_t* list, int count, int n) {
  for (int i = 0; i < count; ++i) {
    if (list[i] == n) return true;
  }
  return false;
}

// Compacts the list in place and keeps the order of the remaining blocks.
void removeFromList(int16_t* list, int& count, int n) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (list[i] != n) list[kept++] = list[i];
  }
  count = kept;
}

}  // namespace

int16_t segmentDelayFor(int typedDelayMs, float t0, float tK, int pointCount) {
  int delay = typedDelayMs;
  // A typed delay of 0 to 500 is used as it is; any other value asks for a computed one that
  // spreads the simulated time over the points. For 10 seconds and 200 points that is 1000 * 10 /
  // 200 - 2 = 48 ms.
  if (typedDelayMs < 0 || typedDelayMs > 500) {
    delay = nearestInt(1000.0 * std::fabs(double(tK) - t0) / std::max(pointCount, 1)) - 2;
  }
  if (delay < 0) delay = 0;
  return int16_t(std::min(delay, 32767));
}

// The order of from and to sets the direction: from 10 to 0 in 10 parts, k = 3 gives 7.
float scaleLabelValue(float from, float to, int k, int parts) {
  return float(double(from) + (double(to) - from) * k / parts);
}

void timePlot(int count, const int16_t* blocks) {
  Plot p;
  // Plot has room for four blocks, so further ones are dropped.
  p.count = std::min(count, 4);
  for (int j = 0; j < p.count; ++j) p.blocks[j] = blocks[j];
  rangeOver(p);
  runViewer(p);
}

void phasePlot(int xBlock, int yBlock) {
  Plot p;
  p.phase = true;
  p.count = 2;
  p.blocks[0] = int16_t(xBlock);
  p.blocks[1] = int16_t(yBlock);
  // Each axis gets the range of its own block, unlike the time plot, where all curves share one.
  const ValueRange xr = seriesRange(xBlock), yr = seriesRange(yBlock);
  p.xmin = xr.min;
  p.xmax = xr.max;
  p.ymin = yr.min;
  p.ymax = yr.max;
  runViewer(p);
}

void speedDialog() {
  SavedImage window = openFramedWindow(300, 150, 500, 170);
  drawText(322, 156, cp866("Зaдepжкa (ms): ") + std::to_string(results.viewerDelay));
  std::string text;
  KeyCode key = keyOther;
  lineEditor(442, 156, text, key, 6);
  if (!text.empty()) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < -32768 ||
        value > 32767) {
      reportError(33);
      value = 0;
    }
    results.viewerDelay = int16_t(value);
  }
  results.segmentDelay =
      segmentDelayFor(results.viewerDelay, programEngine().simSettings.t0,
                      programEngine().simSettings.tK, programEngine().runState.pointCount);
  closeFramedWindow(window, 300, 150);
}

void chooseViewerBlocks() {
  if (!programEngine().runState.runStarted) {
    reportError(27);
    return;
  }
  const int under = blockUnderCursor();
  if (under > 0) results.pickBlock = int16_t(under);
  showMenuWord(MenuWord::graph, true);
  int16_t list[4] = {};
  int count = 0;
  int xBlock = 0, yBlock = 0;
  while (blockCount(programEngine()) > 0) {
    const KeyCode key = pickBlockKey(results.pickBlock, [](int block) { showBlock(block, 0); });
    const int pick = results.pickBlock;
    const uint8_t ch = screenState.lastKeyChar;
    if (key == keyIns) {
      if (!inList(list, count, pick)) {
        list[count++] = int16_t(pick);
        showBlock(pick, 1);
        if (count == 4) {
          timePlot(count, list);
          count = 0;
        }
      } else {
        removeFromList(list, count, pick);
        showBlock(pick, 0);
      }
      results.pickBlock = int16_t(pick + 1);
    } else if (key == keyEnter) {
      list[count++] = int16_t(pick);
      timePlot(count, list);
      break;
    } else if (key == keyOther && (ch == 'X' || ch == 'x' || ch == 'Y' || ch == 'y')) {
      int& chosen = ch == 'X' || ch == 'x' ? xBlock : yBlock;
      if (chosen > 0) showBlock(chosen, 0);
      chosen = pick;
      labelBlock(pick, char(ch & ~0x20), ' ');
      results.pickBlock = int16_t(pick + 1);
      if (xBlock > 0 && yBlock > 0) {
        phasePlot(xBlock, yBlock);
        break;
      }
    } else if (key == keyEsc) {
      break;
    }
  }
  showMenuWord(MenuWord::graph, false);
  redrawDiagram();
}

}  // namespace trox
