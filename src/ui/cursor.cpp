// The cursor pictures of trox.pic at their fixed offsets, and the blinking wait.
#include "ui/cursor.h"

#include <cstdint>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/picture_file.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Waits up to 10 x 20 ms; true as soon as a key is waiting.
bool waitPhase() {
  for (int i = 0; i < 10; ++i) {
    delayMs(20);
    if (keyPressed()) return true;
  }
  return false;
}

}  // namespace

PictureOffset cursorPictureOffset(int kind) {
  constexpr PictureOffset offsets[cursorPictureCount] = {
      {-4, -2},  // 0 plain cursor
      {-3, -3},  // 1 pen right
      {0, -3},   // 2 pen left
      {-3, 0},   // 3 pen up
      {-3, -3},  // 4 pen down
  };
  return offsets[kind >= 0 && kind < cursorPictureCount ? kind : 0];
}

void toggleCursor() {
  ScreenState& s = screenState;
  int kind = s.cursorKind < cursorPictureCount ? s.cursorKind : 0;
  if (pictures.loaded) {
    const PictureOffset o = cursorPictureOffset(kind);
    putImage(int16_t(s.cursorX + o.dx), int16_t(s.cursorY + o.dy), cursorPicture(kind), xorPut);
  }
  if (kind == 0) putPixel(s.cursorX, s.cursorY, getPixel(s.cursorX, s.cursorY) == 0 ? 15 : 0);
}

void waitKeyBlinking() {
  for (;;) {
    if (waitPhase()) return;
    toggleCursor();
    waitPhase();
    toggleCursor();
    if (keyPressed()) return;
  }
}

}  // namespace trox
