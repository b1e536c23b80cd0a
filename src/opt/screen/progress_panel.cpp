// The progress panel: the screen's side of the optimisation run's progress reports.
#include "opt/screen/progress_panel.h"

#include <cstdio>

#include "opt/screen/opt_screen.h"
#include "opt/screen/param_table.h"
#include "platform/graphics.h"
#include "ui/clear_area.h"
#include "ui/clock_text.h"
#include "ui/cp866_text.h"
#include "ui/glyph_text.h"
#include "ui/number_text.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

constexpr int hintLength = 39;

void clearPanel() {
  const PanelRect p = progressPanel();
  clearArea(p.left, p.top, p.right, p.bottom);
}

}  // namespace

void showProgressStart() {
  showMenuWord(wordRun, true);
  clearPanel();
  const PanelRect p = progressPanel();
  drawTextMode(p.left, p.top, notPut, optTableHeading);
  drawTextMode(5, int16_t(screenState.maxY - 8), notPut, optEscHint);
}

void showEvaluationTime(int32_t startHundredths, int32_t endHundredths) {
  drawTextMode(progressPanel().left, int16_t(screenState.maxY - 8), notPut,
               elapsedStepText(startHundredths, endHundredths));
}

std::string elapsedStepText(int32_t startHundredths, int32_t endHundredths) {
  int32_t e = endHundredths - startHundredths;
  if (e < 0) e = 0;
  return cp866(" Время счета текущего шага: ") + clockText(e);
}

// The rows move up by one text row as a screen image: no row is drawn twice. The image is the
// three lower rows exactly; one pixel line more would carry the bottom line of the row that
// scrolls away into the heading's last pixel line.
void showEvaluation(int32_t evaluations, float f, float bestValue) {
  const int16_t left = progressPanel().left, right = int16_t(screenState.maxX - 1);
  const int16_t maxY = screenState.maxY;
  SavedImage rows = saveAreaAlways(left, int16_t(maxY - 32), right, int16_t(maxY - 9));
  putSaved(rows, left, int16_t(maxY - 40), copyPut);
  releaseImage(rows);
  clearArea(left, int16_t(maxY - 16), right, int16_t(maxY - 9));
  drawText(left, int16_t(maxY - 16), progressRowText(evaluations, f, bestValue));
}

void showProgressEnd() {
  showMenuWord(wordRun, false);
  clearPanel();
}

void showSummary(int32_t evaluations, int32_t improvements, float bestValue) {
  drawText(5, int16_t(screenState.maxY - 8), std::string(hintLength, ' '));
  const SummaryLines text = summaryLines(evaluations, improvements, bestValue);
  const int16_t top = progressPanel().top;
  for (int i = 0; i < 4; ++i)
    drawText(centredLineX(int(text.lines[i].size())), int16_t(top + 8 * (i + 1)), text.lines[i]);
}

PanelRect progressPanel() {
  const ScreenState& s = screenState;
  return PanelRect{int16_t(s.maxX / 2 + 4), int16_t(s.maxY - 48), int16_t(s.maxX - 1),
                   int16_t(s.maxY - 1)};
}

int16_t centredLineX(int chars) {
  const int left = progressPanel().left;
  return int16_t(left + (screenState.maxX - left - 1 - 8 * chars) / 2);
}

std::string progressRowText(int32_t evaluations, float f, float bestValue) {
  char count[16];
  std::snprintf(count, sizeof count, "%5d", int(evaluations));
  // The number text of 0 is shorter than the column; the table's zero text fills it.
  return std::string(count) + "     " + tableNumberText(f) + "     " + tableNumberText(bestValue);
}

SummaryLines summaryLines(int32_t evaluations, int32_t improvements, float bestValue) {
  SummaryLines s;
  s.lines[0] = optSummaryEvaluated + std::to_string(evaluations) + optSummaryImproved;
  s.lines[1] = std::to_string(improvements) + optSummaryReached + formatNumber(bestValue) + ".";
  s.lines[2] = optSummarySet;
  s.lines[3] = optSummaryValues;
  return s;
}

}  // namespace trox
