// The blinking diagram cursor.
#pragma once

namespace trox {

// Draws or removes the cursor picture of screenState.cursorKind at the cursor by exclusive-or
// (kind 0 also inverts the cursor point), so that two calls restore the screen.
void toggleCursor();
// Blinks the cursor, 200 ms shown and 200 ms hidden, until a key is waiting; the cursor ends in
// the state it had on entry and the key stays unread.
void waitKeyBlinking();

}  // namespace trox
