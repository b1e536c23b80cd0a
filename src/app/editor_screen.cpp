// The editor screen at start: frame and palette panel.
#include "app/editor_screen.h"

#include "model/catalogue.h"
#include "model/picture_file.h"
#include "platform/graphics.h"
#include "ui/menu_bar.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Draws the first editor screen: menu bar, outer frame, then the panel with palette rows 1 and 2
// from BlockPalette. The layout comes from screenState, which must be set before drawing. Rows and
// columns count from 1, and a picture's x is found by adding up the widths before it.
int typeAt(int row, int column) { return BlockPalette[row - 1][column - 1]; }

int rowLength(int row) {
  int length = 0;
  // Zero marks an unused slot. drawPanel takes the count as the last column, so used slots must
  // come first in a row.
  for (int8_t type : BlockPalette[row - 1]) length += type != 0;
  return length;
}

void clearArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  setViewPort(x1, y1, x2, y2, true);
  clearViewPort();
  // Back to the full screen, since the drawing that follows uses screen coordinates.
  setViewPort(0, 0, screenState.maxX, screenState.maxY, true);
}

void drawPanel() {
  const ScreenState& s = screenState;
  clearArea(1, s.panelTop, s.maxX, s.maxY);
  line(1, s.panelTop, s.maxX, s.panelTop);
  rectangle(1, s.panelBoxTop, s.panelRight, s.panelBottom);
  clearArea(2, s.paletteRowTop, int16_t(s.maxX - 1), int16_t(s.maxY - 2));
  if (!pictures.loaded) return;
  for (int row = 1; row <= 2; ++row) {
    int16_t top = row == 1 ? s.paletteRowTop : s.paletteRow2Top;
    for (int c = 1; c <= rowLength(row); ++c)
      putImage(paletteItemLeft(row, c), top, blockPicture(typeAt(row, c)), copyPut);
  }
}

}  // namespace

int16_t paletteItemLeft(int row, int column) {
  int x = 3;
  // With widths 20 and 30 before it, column 3 starts at 3 + 22 + 32 = 57.
  for (int c = 1; c < column; ++c) x += blockWidth(typeAt(row, c)) + 2;
  return int16_t(x);
}

void drawEditorScreenAtStart() {
  drawMenuBar();
  rectangle(1, 10, screenState.maxX, screenState.maxY);
  drawPanel();
}

}  // namespace trox
