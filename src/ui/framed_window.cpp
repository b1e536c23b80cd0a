// The graphics screen's framed window: save, clear, double frame.
#include "ui/framed_window.h"

#include "platform/graphics.h"
#include "ui/screen_state.h"
#include "ui/text_screen_switch.h"

namespace trox {

SavedImage openFramedWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const ScreenState& s = screenState;
  if (x1 > s.maxX || x2 > s.maxX || y1 > s.maxY || y2 > s.maxY) return SavedImage{};
  // A corner left of or above the screen, or crossed corners, would make the view port fail
  // and the clearing wipe the whole screen instead: refused as well.
  if (x1 < 0 || y1 < 0 || x2 < x1 || y2 < y1) return SavedImage{};
  SavedImage saved = saveArea(x1, y1, x2, y2);
  if (!saved.exists()) {
    beginScreenCopyLoan();
    saved.unsavedWidth = int16_t(x2 - x1 + 1);
    saved.unsavedHeight = int16_t(y2 - y1 + 1);
  }
  drawWindowBox(x1, y1, x2, y2);
  return saved;
}

void closeFramedWindow(SavedImage& saved, int16_t x1, int16_t y1) {
  if (saved.unsavedWindow()) {
    uncoverFromScreenCopy(x1, y1, int16_t(x1 + saved.unsavedWidth - 1),
                          int16_t(y1 + saved.unsavedHeight - 1));
  }
  putSaved(saved, x1, y1, copyPut);
  releaseImage(saved);
}

bool windowOpen(const SavedImage& window) { return window.exists() || window.unsavedWindow(); }

void drawWindowBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const ScreenState& s = screenState;
  setViewPort(x1, y1, x2, y2, true);
  clearViewPort();
  setViewPort(0, 0, s.maxX, s.maxY, true);
  rectangle(x1, y1, x2, y2);
  rectangle(int16_t(x1 + 5), int16_t(y1 + 2), int16_t(x2 - 5), int16_t(y2 - 2));
}

}  // namespace trox
