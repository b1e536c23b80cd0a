// The screen hooks of a run. The result screen wires them; the batch tool,
// optimisation and the tests keep the quiet defaults.
#pragma once

namespace trox {

struct RunView {
  // The run command's label in the menu bar, inverted while the run goes on.
  void (*showRunLabel)(bool fresh, bool fast, bool inverted);
  // "  Стоп - по  ESC  " at the left of the bottom line, or 18 blanks over it.
  void (*showStopHint)(bool shown);
  // The time fields of the settings panel.
  void (*showStartTime)(float t0);
  void (*showEndTime)(float tK);
  void (*showSimTime)(float t);
  // Empty frames and scales of the result windows that have a block.
  void (*drawEmptyWindows)();
  // Redraw result window 1 and 2 after a recorded point (reads graphsCompressed).
  void (*redrawWindows)();
  // Opens the elapsed-time box with this text.
  void (*openTimeBox)(const char* text);
  // Waits until a key is waiting without reading it, then restores the box's pixels.
  void (*closeTimeBox)();
  // The disk-mode offer on the text screen: true when the user accepts and the
  // result file was created. fittingSeries series of graphLength points fit.
  bool (*offerDiskMode)(int fittingSeries, int blockCount);
};

extern RunView runView;

// Puts back the quiet defaults (the disk-mode offer declines).
void resetRunView();

}  // namespace trox
