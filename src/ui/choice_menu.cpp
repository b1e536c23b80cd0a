// The choice menu's box, centred lines and inverted bar.
#include "ui/choice_menu.h"

#include <algorithm>
#include <string>

#include "platform/graphics.h"
#include "ui/clear_area.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"

namespace trox {

int16_t choiceMenu(int16_t x, int16_t y, ChoiceMenuState& menu, int firstRecord, int lineCount,
                   int choiceCount) {
  int16_t y2 = int16_t(y + 8 * lineCount + 20);
  if (menu.fresh) {
    size_t widest = 0;
    for (int i = 0; i < lineCount; ++i)
      widest = std::max(widest, getRecord(firstRecord + i).size());
    menu.boxRight = int16_t(x + 8 * int(widest) + 32);
    menu.imageSize = imageSize(x, y, menu.boxRight, y2);
    menu.savedImage = openFramedWindow(x, y, menu.boxRight, y2);
  }
  int16_t x2 = menu.boxRight;
  const int heading = lineCount - choiceCount;
  // A repeated call (after F1) finds the returned bar still inverted: clear the choice bars so
  // that the lines are drawn on a plain background and only one bar is inverted below.
  if (!menu.fresh)
    clearArea(x + 6, y + 10 + 8 * heading, x2 - 6, y + 17 + 8 * (lineCount - 1));
  // A box over a menu without saved pixels (the help of F1) gave back the screen under the
  // menu where they overlapped: the menu's box is drawn again.
  if (!menu.fresh && menu.savedImage.unsavedWindow()) drawWindowBox(x, y, x2, y2);
  for (int i = 1; i <= lineCount; ++i) {
    std::string text = getRecord(firstRecord + i - 1);
    drawText(int16_t(x + (x2 - x - 8 * int(text.size())) / 2), int16_t(y + 10 + 8 * (i - 1)), text);
  }
  if (menu.current < 1 || menu.current > choiceCount) menu.current = 1;
  int h = heading + menu.current;
  menu.fresh = false;
  for (;;) {
    int16_t barX1 = int16_t(x + 6), barY1 = int16_t(y + 10 + 8 * (h - 1));
    int16_t barX2 = int16_t(x2 - 6), barY2 = int16_t(y + 17 + 8 * (h - 1));
    SavedImage bar = saveAreaAlways(barX1, barY1, barX2, barY2);
    putSaved(bar, barX1, barY1, notPut);
    switch (readKeyCode()) {
      case keyF1:
        // The call after the help shows the bar where the user left it.
        menu.current = int16_t(h - heading);
        return int16_t(-menu.current);
      case keyEsc:
        return 0;
      case keyUp:
        putSaved(bar, barX1, barY1, copyPut);
        if (--h <= heading) h = lineCount;
        break;
      case keyDown:
        putSaved(bar, barX1, barY1, copyPut);
        if (++h > lineCount) h = heading + 1;
        break;
      case keyEnter:
        menu.current = int16_t(h - heading);
        return menu.current;
      default:
        // The bar is saved again from the inverted screen; put it back first so it stays one bar.
        putSaved(bar, barX1, barY1, copyPut);
        break;
    }
  }
}

void closeChoiceMenu(ChoiceMenuState& menu, int16_t x, int16_t y) {
  closeFramedWindow(menu.savedImage, x, y);
  menu.fresh = true;
}

}  // namespace trox
