// A visit of a screen that takes over the editor's screen (the result, optimisation and
// frequency screens): what it keeps to give the editor its screen back.
#pragma once

#include <cstdint>

#include "ui/saved_image.h"

namespace trox {

struct ScreenVisit {
  SavedImage editorScreen;
  int16_t diagramBottom = 0;
  int16_t originX = 0, originY = 0;
  int16_t cursorX = 0, cursorY = 0;
};

// Ends a line being drawn, keeps the whole screen, the diagram's bottom, the view and the
// cursor, and makes the diagram end above the panel.
ScreenVisit beginScreenVisit();

// Puts the editor's screen and diagram bottom back. When redraw is asked, or the kept picture
// no longer shows the model (it changed, the view scrolled or the cursor moved), the view goes
// back and the diagram is drawn anew.
void endScreenVisit(ScreenVisit& visit, bool redraw);

}  // namespace trox
