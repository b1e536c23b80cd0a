// The blinking diagram cursor.
#pragma once

#include <cstdint>

namespace trox {

// Offset of the top-left corner of cursor picture k from the point it marks.
struct PictureOffset {
  int8_t dx, dy;
};
// The offset of cursor picture kind (0 plain, 1 to 4 the pen directions); any other kind is 0.
PictureOffset cursorPictureOffset(int kind);

// Draws or removes the cursor picture of screenState.cursorKind at the cursor by exclusive-or
// (kind 0 also inverts the cursor point), so that two calls restore the screen.
void toggleCursor();
// Blinks the cursor, 200 ms shown and 200 ms hidden, until a key is waiting; the cursor ends in
// the state it had on entry and the key stays unread.
void waitKeyBlinking();

}  // namespace trox
