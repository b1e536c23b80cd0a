// The diagram editor: the editor screen, the redraw with clipping at the window edges, cursor
// moves and scrolling, bringing a block into view, and deleting the block under the cursor.
#pragma once

#include <cstdint>

#include "model/key_code.h"

namespace trox {

// Draws the editor screen at program start: menu bar, frame, palette panel.
void editorStart();
// Clears the diagram window and draws every block, every link segment and the cursor.
void redrawDiagram();
// Draws block n in copy mode (inverted when asked), clipped to the diagram window.
void drawBlock(int n, bool inverted);
// Brings block n into view; mode 0 only that, 1 draws it inverted, 2 blinks it until a key is
// waiting (the key stays unread), 3 draws it normally.
void showBlock(int n, int mode);
// The block under the cursor (the first in block-number order), 0 for none or while the pen
// is active.
int blockUnderCursor();
// The common cursor move, scrolling when the target is outside the window.
void moveCursorTo(int16_t x, int16_t y);
// Moves the view by half a window in the direction of the signs; refused when no block would
// be in view.
void scrollWindow(int dx, int dy);
// The after-command step of the main loop: cursor keys, scrolling, Ins sound, Del delete.
void cursorCommand(KeyCode key);
// Del over a block: the blinking question, then the deletion on any answer but N or ESC.
void confirmDeleteUnderCursor();
// Deletes block n with the renumbering, discards the derived data and redraws.
void deleteBlockAndRedraw(int n);

// The origin that showBlock puts a block at (x, y) into view with, for half-window sizes.
struct ViewOrigin {
  int16_t x = 0, y = 0;
};
ViewOrigin originShowing(int x, int y, int halfWidth, int halfHeight);

}  // namespace trox
