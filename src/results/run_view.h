// The result screen's side of a recording run, called through the program's engine host.
#pragma once

#include <cstdint>

namespace trox {

// The run command's word in the menu bar (fresh: F3, else F9), inverted while the run goes on.
void viewRunLabel(bool fresh, bool inverted);
// "  Стоп - по  ESC  " at the left of the bottom line, or blanks over it.
void viewStopHint(bool shown);
bool viewStopHintShown();
// Empty frames and scales of the result windows that have a block.
void viewEmptyWindows();
// The elapsed-time box: " Время счета= hh:mm:ss.cc", inverted.
void viewOpenTimeBox(int32_t elapsedHundredths);
// Waits until a key is waiting without reading it, then restores the box's pixels.
void viewCloseTimeBox();
// The disk-mode offer on the text screen: true when the user accepts and the result file was
// created. fittingSeries series of graphLength points fit in memory.
bool viewOfferDiskMode(int fittingSeries, int blockCount);

}  // namespace trox
