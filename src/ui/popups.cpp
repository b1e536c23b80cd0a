// Pop-ups: the covered screen goes to a hidden page, so they need no allocation.
#include "ui/popups.h"

#include "platform/console.h"
#include "ui/text_windows.h"

namespace trox {

// Keeps the covered screen in hidden page 1 to 3 and the console state in the slot of the same
// number. Opening a page again overwrites its copy, and overlapping pop-ups must close in reverse
// order, since each page holds the whole screen as it was at opening.
PopupState popups;

void resetPopups() { popups = PopupState{}; }

void openPopup(int x1, int y1, int x2, int y2, uint8_t foreground, uint8_t background,
               uint8_t style, int page) {
  if (page < 1 || page > 3) return;
  if (!(1 <= x1 && x1 < x2 && x2 <= consoleColumns && 1 <= y1 && y1 < y2 && y2 <= consoleRows))
    return;
  copyTextPage(0, page);
  PopupSlot& slot = popups.slots[page];
  // Taken before the colours and the frame change these values.
  slot.left = console.windowLeft;
  slot.top = console.windowTop;
  slot.right = console.windowRight;
  slot.bottom = console.windowBottom;
  slot.cursorX = uint8_t(whereX());
  slot.cursorY = uint8_t(whereY());
  slot.attr = textAttr();
  textColor(foreground);
  textBackground(background);
  frameWindow(x1, y1, x2, y2, style);
}

void closePopup(int page) {
  if (page < 1 || page > 3) return;
  const PopupSlot& slot = popups.slots[page];
  copyTextPage(page, 0);
  window(slot.left, slot.top, slot.right, slot.bottom);
  setTextAttr(slot.attr);
  // Comes after the window is set, because the saved cursor is relative to it.
  gotoXY(slot.cursorX, slot.cursorY);
}

}  // namespace trox
