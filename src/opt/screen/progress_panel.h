// The progress panel of an optimisation run at the bottom right of the optimisation screen:
// the table of evaluations that scrolls by moving its screen image, the elapsed time of each
// run, the ESC hint and the summary.
#pragma once

#include <cstdint>
#include <string>

namespace trox {

// The progress of a run as the program's engine host reports it.
void showProgressStart();  // menu word inverted, panel cleared, heading and ESC hint
void showEvaluationTime(int32_t startHundredths, int32_t endHundredths);
void showEvaluation(int32_t evaluations, float f, float bestValue);  // scroll, add the row
void showProgressEnd();  // menu word normal, panel cleared
void showSummary(int32_t evaluations, int32_t improvements, float bestValue);

// " Время счета текущего шага: hh:mm:ss.cc" (CP866) for a run that started and
// ended at these times of day in hundredths; 0 when it crossed midnight.
std::string elapsedStepText(int32_t startHundredths, int32_t endHundredths);

// Texts of the progress panel (CP866, as shown).
// "N шага    Текущая ЦФ    Минимальная ЦФ "
constexpr const char* optTableHeading =
    "N \xE8\xA0\xA3\xA0    \x92\xA5\xAA\xE3\xE9\xA0\xEF \x96\x94    "
    "\x8C\xA8\xAD\xA8\xAC\xA0\xAB\xEC\xAD\xA0\xEF \x96\x94 ";
// "       Стоп  оптимизации - по ESC      "
constexpr const char* optEscHint =
    "       \x91\xE2\xAE\xAF  \xAE\xAF\xE2\xA8\xAC\xA8\xA7\xA0\xE6\xA8\xA8 - \xAF\xAE ESC      ";
// Summary line 1: "ЦФ  вычислялась " + evaluations + " раз, улучшалась"
constexpr const char* optSummaryEvaluated =
    "\x96\x94  \xA2\xEB\xE7\xA8\xE1\xAB\xEF\xAB\xA0\xE1\xEC ";
constexpr const char* optSummaryImproved =
    " \xE0\xA0\xA7, \xE3\xAB\xE3\xE7\xE8\xA0\xAB\xA0\xE1\xEC";
// Summary line 2: improvements + " раз и достигла знач." + formatNumber(bestValue) + "."
constexpr const char* optSummaryReached =
    " \xE0\xA0\xA7 \xA8 \xA4\xAE\xE1\xE2\xA8\xA3\xAB\xA0 \xA7\xAD\xA0\xE7.";
// Summary lines 3 and 4: "B модели установлены оптимальные", "знaчeния изменяемых параметров."
constexpr const char* optSummarySet =
    "B \xAC\xAE\xA4\xA5\xAB\xA8 \xE3\xE1\xE2\xA0\xAD\xAE\xA2\xAB\xA5\xAD\xEB "
    "\xAE\xAF\xE2\xA8\xAC\xA0\xAB\xEC\xAD\xEB\xA5";
constexpr const char* optSummaryValues =
    "\xA7\xAD"
    "a\xE7"
    "e\xAD\xA8\xEF \xA8\xA7\xAC\xA5\xAD\xEF\xA5\xAC\xEB\xE5 "
    "\xAF\xA0\xE0\xA0\xAC\xA5\xE2\xE0\xAE\xA2.";

// Edges of the progress panel (L, top, right, bottom).
struct PanelRect {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
};
PanelRect progressPanel();
// x of a line of `chars` characters centred in the panel.
int16_t centredLineX(int chars);
// A table row: the evaluation count right-aligned in 5, then f and the best value, each as a
// table number 12 characters wide (0 included).
std::string progressRowText(int32_t evaluations, float f, float bestValue);
// The four summary lines (CP866).
struct SummaryLines {
  std::string lines[4];
};
SummaryLines summaryLines(int32_t evaluations, int32_t improvements, float bestValue);

}  // namespace trox
