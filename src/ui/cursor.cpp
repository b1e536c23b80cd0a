// The cursor pictures of trox.pic at their fixed offsets, and the blinking wait.
#include "ui/cursor.h"

#include <cstdint>

#include "model/picture_file.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Offset of each cursor picture's top-left corner from the cursor point, by cursorKind.
struct CursorOffset {
  int8_t dx, dy;
};
constexpr CursorOffset cursorOffsets[cursorPictureCount] = {
    {-4, -2},  // 0 plain cursor
    {-3, -3},  // 1 pen right
    {0, -3},   // 2 pen left
    {-3, 0},   // 3 pen up
    {-3, -3},  // 4 pen down
};

// Waits up to 10 x 20 ms; true as soon as a key is waiting.
bool waitPhase() {
  for (int i = 0; i < 10; ++i) {
    delayMs(20);
    if (keyPressed()) return true;
  }
  return false;
}

}  // namespace

void toggleCursor() {
  ScreenState& s = screenState;
  int kind = s.cursorKind < cursorPictureCount ? s.cursorKind : 0;
  if (pictures.loaded)
    putImage(int16_t(s.cursorX + cursorOffsets[kind].dx),
             int16_t(s.cursorY + cursorOffsets[kind].dy), cursorPicture(kind), xorPut);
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
