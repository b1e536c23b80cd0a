// The progress panel of an optimisation run at the bottom right of the optimisation screen:
// the table of evaluations that scrolls by moving its screen image, the elapsed time of each
// run, the ESC hint and the summary. It is the screen's side of the engine's OptProgress.
#pragma once

#include <cstdint>
#include <string>

namespace trox {

// Puts the screen's drawing into optProgress (the goal and table dialogs included).
void wireOptProgress();

// Edges of the progress panel (L, top, right, bottom).
struct PanelRect {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
};
PanelRect progressPanel();
// x of a line of `chars` characters centred in the panel.
int16_t centredLineX(int chars);
// A table row: the evaluation count right-aligned in 5, then f and the best value.
std::string progressRowText(int32_t evaluations, float f, float bestValue);
// The four summary lines (CP866).
struct SummaryLines {
  std::string lines[4];
};
SummaryLines summaryLines(int32_t evaluations, int32_t improvements, float bestValue);

}  // namespace trox
