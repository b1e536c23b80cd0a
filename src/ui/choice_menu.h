// The choice menu: a framed box of message records, a heading and the choices below it,
// with a highlight bar moved by Up and Down.
#pragma once

#include <cstdint>

#include "ui/saved_image.h"

namespace trox {

// What the caller keeps between calls for the same open menu.
struct ChoiceMenuState {
  bool fresh = true;      // true: the next call opens the menu
  SavedImage savedImage;  // what the box covers
  uint32_t imageSize = 0;
  int16_t current = 1;   // the highlighted choice, 1-based
  int16_t boxRight = 0;  // x2 of the box as opened
};

// Shows (fresh) or reuses the menu at (x, y) of records firstRecord.. (lineCount lines, the last
// choiceCount of them choices). Result: the choice on Enter, 0 on ESC, minus the highlighted
// choice on F1 (on Enter and F1 also stored in current). The highlight stays drawn.
int16_t choiceMenu(int16_t x, int16_t y, ChoiceMenuState& menu, int firstRecord, int lineCount,
                   int choiceCount);
// Draws the covered pixels back at (x, y) and releases them; the menu is fresh again.
void closeChoiceMenu(ChoiceMenuState& menu, int16_t x, int16_t y);

}  // namespace trox
