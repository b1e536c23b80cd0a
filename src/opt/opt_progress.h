// Where an optimisation run reports its progress: the optimisation screen draws
// the progress table and the summary from these calls; the batch tool prints them.
//
// The engine delivers data only; the texts below are the screen's to draw (CP866).
//
// Stopping after N evaluations without a keyboard (trox-batch --evals N): count
// the calls of `evaluation`; once N were counted, let engineHost.keyWaiting
// answer true and engineHost.readKeyCode answer keyEsc. The next simulation run
// then stops at its first run check exactly as if ESC had been pressed: that
// evaluation is not counted, the method returns, the best values found are
// written into the model and `summary` reports evaluations = N. The direct
// search may score points outside the bounds in between without a run; they
// are never counted. A method that converges earlier ends with fewer than N.
#pragma once

#include <cstdint>

namespace trox {

struct OptProgress {
  // A run without a goal block, after error 39: the goal-block choice.
  void (*chooseGoalBlock)();
  // A run without parameters, after error 40: the parameter table.
  void (*editParamTable)();
  // The run starts: menu word "Cчeт" inverted, clear the progress panel, draw
  // optTableHeading and optEscHint.
  void (*runStart)();
  // The elapsed time of a counted evaluation (elapsedStepText), at the panel's bottom line.
  void (*elapsedTime)(const char* text);
  // A counted evaluation: scroll the table and add the row
  // (evaluations, f, bestValue after this evaluation).
  void (*evaluation)(int32_t evaluations, float f, float bestValue);
  // The method returned: menu word normal again, clear the progress panel.
  void (*runEnd)();
  // After the best values were written into the model: blank the ESC hint and
  // draw the four centred summary lines.
  void (*summary)(int32_t evaluations, int32_t improvements, float bestValue);
};

// The sink in force; the defaults do nothing.
extern OptProgress optProgress;

// Puts back the quiet defaults.
void resetOptProgress();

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

}  // namespace trox
