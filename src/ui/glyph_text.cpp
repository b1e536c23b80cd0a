// Glyph text: CP866 recoded to glyph codes, one glyph image per character cell.
#include "ui/glyph_text.h"

#include <string>

#include "platform/graphics.h"
#include "ui/key_reader.h"
#include "ui/picture_file.h"
#include "ui/recoding.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"

namespace trox {

// Places text as one glyph image per 8-pixel cell, and draws nothing until the pictures are
// loaded. The other functions build on this loop, adding copy mode, a temporary view port or a
// saved background.
void drawTextMode(int16_t x, int16_t y, uint8_t mode, std::string_view text) {
  if (!pictures.loaded) return;
  for (char ch : text) {
    uint8_t code = cp866ToGlyph(uint8_t(ch));
    // Code 0 leaves the cell's pixels alone, but x still advances, so later characters keep their
    // columns.
    if (code != 0) putImage(x, y, glyphImage(code), mode);
    x = int16_t(x + 8);
  }
}

void drawText(int16_t x, int16_t y, std::string_view text) { drawTextMode(x, y, copyPut, text); }

void drawTextInBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view text) {
  ViewPort previous = getViewSettings();
  setViewPort(x1, y1, x2, y2, true);
  clearViewPort();
  // Coordinates count from the view port's corner, so (0, 0) is (x1, y1) on the screen.
  drawText(0, 0, text);
  setViewPort(previous.x1, previous.y1, previous.x2, previous.y2, previous.clip);
  moveTo(screenState.cursorX, screenState.cursorY);
}

void showNumberInCorner(int16_t n) {
  // Must come before the box is drawn, or the number itself would be saved and put back.
  SavedImage under = saveAreaAlways(500, 189, 639, 199);
  drawTextInBox(500, 189, 639, 199, "  " + std::to_string(n));
  readKeyCode();
  putSaved(under, 500, 189, copyPut);
}

}  // namespace trox
