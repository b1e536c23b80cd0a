// The main menu bar on the top line of the graphics screen, with the saved images of its pen
// and edit labels that the pen and block editing show inverted.
#pragma once

#include <cstdint>

#include "ui/saved_image.h"

namespace trox {

struct MenuBarState {
  SavedImage penLabelImage;  // around the label of F3, saved at the first drawing
  int16_t penLabelX = 0;
  SavedImage editLabelImage;  // the label of F4
  int16_t editLabelX = 0, editLabelRight = 0;
  bool (*penActive)() = nullptr;  // set by the pen: a redrawn bar then shows its label inverted
};
extern MenuBarState menuBar;

void resetMenuBar();

// Draws the menu bar: the command names of F1 to F9 and ESC, the key names inverted.
void drawMenuBar();

}  // namespace trox
