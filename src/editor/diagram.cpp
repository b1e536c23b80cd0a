// The diagram editor. Blocks are put through a view port on the diagram window, so a block that
// crosses an edge shows only its part inside; segments are clamped to the window.
#include "editor/diagram.h"

#include <algorithm>

#include "editor/editor_state.h"
#include "editor/palette.h"
#include "editor/pen.h"
#include "engine/model_edits.h"
#include "model/model_store.h"
#include "platform/bios_keys.h"
#include "platform/graphics.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "ui/cp866_text.h"
#include "ui/cursor.h"
#include "ui/error_report.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/key_reader.h"
#include "ui/menu_bar.h"
#include "ui/picture_file.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Draws the diagram and moves the view over it. Blocks and links keep diagram coordinates, and
// modelStore.originX and originY turn them into screen coordinates, so scrolling only changes the
// origin and redraws. Scrolling and bringing a block into view both work in units of half a
// window, given by the two functions here. The cursor is drawn by toggling, so code that moves it
// or paints over it has to pair its toggles.
int halfWidth() { return (diagramRightEdge() - diagramLeft) / 2; }
int halfHeight() { return (editor.diagramBottom - diagramTop) / 2; }

// Inside this port, coordinates count from its top left corner, which is why drawBlock takes
// diagramLeft and diagramTop off as well as the origin.
void setDiagramPort() {
  setViewPort(diagramLeft, diagramTop, diagramRightEdge(), editor.diagramBottom, true);
}
void setFullPort() { setViewPort(0, 0, screenState.maxX, screenState.maxY, true); }

bool anyBlockInView() {
  for (int n = 1; n <= blockCount(programEngine()); ++n)
    if (overlapsDiagram(blockScreenRect(n))) return true;
  return false;
}

int clampInt(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

void drawSegment(const LinkSegment& s) {
  int x1 = s.x1 - programEngine().modelStore.originX,
      y1 = s.y1 - programEngine().modelStore.originY;
  int x2 = s.x2 - programEngine().modelStore.originX,
      y2 = s.y2 - programEngine().modelStore.originY;
  if (!insideDiagram(x1, y1) && !insideDiagram(x2, y2)) return;
  const int right = diagramRightEdge(), bottom = editor.diagramBottom;
  setColor(15);
  line(int16_t(clampInt(x1, diagramLeft, right)), int16_t(clampInt(y1, diagramTop, bottom)),
       int16_t(clampInt(x2, diagramLeft, right)), int16_t(clampInt(y2, diagramTop, bottom)));
  drawArrowhead(x2, y2, s.direction);
}

// A cursor picture near an edge reaches over the frame; the redraw puts the frame back.
void drawFrame() {
  const ScreenState& s = screenState;
  setColor(15);
  rectangle(1, 10, s.maxX, s.maxY);
  if (palette.shown) line(1, s.panelTop, s.maxX, s.panelTop);
}

}  // namespace

void editorStart() {
  resetEditor();
  drawMenuBar();
  setColor(15);
  rectangle(1, 10, screenState.maxX, screenState.maxY);
  paletteStart();
}

void drawBlock(int n, bool inverted) {
  const BlockNode& b = getBlock(programEngine(), n);
  if (!pictures.loaded) return;
  ViewPort previous = getViewSettings();
  setDiagramPort();
  putImage(int16_t(b.x - programEngine().modelStore.originX - diagramLeft),
           int16_t(b.y - programEngine().modelStore.originY - diagramTop), blockPicture(b.type),
           inverted ? notPut : copyPut);
  setViewPort(previous.x1, previous.y1, previous.x2, previous.y2, previous.clip);
}

void redrawDiagram() {
  if (pen.penActive) penEnd();
  setDiagramPort();
  clearViewPort();
  setFullPort();
  drawFrame();
  for (int n = 1; n <= blockCount(programEngine()); ++n)
    if (overlapsDiagram(blockScreenRect(n))) drawBlock(n, false);
  for (const LinkSegment& s : programEngine().modelStore.links) drawSegment(s);
  toggleCursor();
}

ViewOrigin originShowing(int x, int y, int hw, int hh) {
  // Rounds down for negative values, where plain division would round towards zero. With hw = 300,
  // x = 650 gives origin 600 and x = -10 gives -300, so the block lands 50 and 290 to the right of
  // the origin. An exact negative multiple goes one step further: -300 gives -600.
  auto q = [](int a, int b) { return a < 0 ? a / b - 1 : a / b; };
  return {int16_t(q(x, hw) * hw), int16_t(q(y - diagramTop, hh) * hh)};
}

void showBlock(int n, int mode) {
  const BlockNode& b = getBlock(programEngine(), n);
  const int ox = programEngine().modelStore.originX, oy = programEngine().modelStore.originY;
  const bool inside =
      b.x >= ox + diagramLeft && b.x + blockWidth(b.type) <= ox + diagramRightEdge() &&
      b.y >= oy + diagramTop && b.y + blockHeight(b.type) <= oy + editor.diagramBottom;
  if (!inside) {
    ViewOrigin o = originShowing(b.x, b.y, halfWidth(), halfHeight());
    programEngine().modelStore.originX = o.x;
    programEngine().modelStore.originY = o.y;
    redrawDiagram();
  }
  switch (mode) {
    case 1:
      drawBlock(n, true);
      break;
    case 3:
      drawBlock(n, false);
      break;
    case 2:
      for (;;) {
        drawBlock(n, true);
        if (waitForKeyMs(500, 10)) break;
        drawBlock(n, false);
        if (waitForKeyMs(500, 10)) break;
      }
      drawBlock(n, false);
      break;
    default:
      break;
  }
}

int blockUnderCursor() {
  if (pen.penActive) return 0;
  const int cx = screenState.cursorX + programEngine().modelStore.originX,
            cy = screenState.cursorY + programEngine().modelStore.originY;
  for (int n = 1; n <= blockCount(programEngine()); ++n) {
    const BlockNode& b = getBlock(programEngine(), n);
    if (cx >= b.x && cx <= b.x + blockWidth(b.type) && cy >= b.y && cy <= b.y + blockHeight(b.type))
      return n;
  }
  return 0;
}

void scrollWindow(int dx, int dy) {
  if (blockCount(programEngine()) == 0) return;
  if (pen.penActive) penEnd();
  const int16_t oldX = programEngine().modelStore.originX,
                oldY = programEngine().modelStore.originY;
  if (dx != 0)
    programEngine().modelStore.originX = int16_t(oldX + (dx > 0 ? halfWidth() : -halfWidth()));
  else if (dy != 0)
    programEngine().modelStore.originY = int16_t(oldY + (dy > 0 ? halfHeight() : -halfHeight()));
  if (anyBlockInView()) {
    redrawDiagram();
    return;
  }
  programEngine().modelStore.originX = oldX;
  programEngine().modelStore.originY = oldY;
}

void moveCursorTo(int16_t x, int16_t y) {
  ScreenState& s = screenState;
  if (!insideDiagram(x, y)) {
    const int16_t oldX = programEngine().modelStore.originX,
                  oldY = programEngine().modelStore.originY;
    if (x != s.cursorX)
      scrollWindow(x - s.cursorX, 0);
    else
      scrollWindow(0, y - s.cursorY);
    const int shiftX = programEngine().modelStore.originX - oldX,
              shiftY = programEngine().modelStore.originY - oldY;
    if (shiftX == 0 && shiftY == 0) return;
    toggleCursor();
    s.cursorX = int16_t(s.cursorX - shiftX);
    s.cursorY = int16_t(s.cursorY - shiftY);
    x = int16_t(x - shiftX);
    y = int16_t(y - shiftY);
    toggleCursor();
  }
  toggleCursor();
  if (pen.penActive) {
    penMove(x, y);
  } else {
    s.cursorX = x;
    s.cursorY = y;
  }
  toggleCursor();
}

void deleteBlockAndRedraw(int n) {
  deleteBlock(programEngine(), n);
  redrawDiagram();
}

void confirmDeleteUnderCursor() {
  const int n = blockUnderCursor();
  if (n == 0) return;
  toggleCursor();
  SavedImage box = openFramedWindow(174, 175, 466, 198);
  drawText(184, 182, cp866(" Уничтожить блок (Y/N, умолч.Y) ? "));
  drawBlock(n, true);
  bool boxInverted = false;
  while (!waitForKeyMs(400, 10)) {
    invertArea(174, 175, 466, 198);
    boxInverted = !boxInverted;
    drawBlock(n, !boxInverted);
  }
  const uint8_t key = readUpperKey();
  closeFramedWindow(box, 174, 175);
  drawBlock(n, false);
  toggleCursor();
  if (key == 'N' || key == biosKey("Esc").ch) return;
  deleteBlockAndRedraw(n);
}

void cursorCommand(KeyCode key) {
  ScreenState& s = screenState;
  switch (key) {
    case keyLeft:
      // The arrow keys take coarse steps, 10 across and 3 up or down, and the digit keys take
      // single pixels for exact placing.
      moveCursorTo(int16_t(s.cursorX - 10), s.cursorY);
      break;
    case keyRight:
      moveCursorTo(int16_t(s.cursorX + 10), s.cursorY);
      break;
    case keyUp:
      moveCursorTo(s.cursorX, int16_t(s.cursorY - 3));
      break;
    case keyDown:
      moveCursorTo(s.cursorX, int16_t(s.cursorY + 3));
      break;
    case keyDigit4:
      moveCursorTo(int16_t(s.cursorX - 1), s.cursorY);
      break;
    case keyDigit6:
      moveCursorTo(int16_t(s.cursorX + 1), s.cursorY);
      break;
    case keyDigit8:
      moveCursorTo(s.cursorX, int16_t(s.cursorY - 1));
      break;
    case keyDigit2:
      moveCursorTo(s.cursorX, int16_t(s.cursorY + 1));
      break;
    case keyHome:
      scrollWindow(-1, 0);
      break;
    case keyEnd:
      scrollWindow(1, 0);
      break;
    case keyPgUp:
      scrollWindow(0, -1);
      break;
    case keyPgDn:
      scrollWindow(0, 1);
      break;
    case keyIns:
      s.soundOn = !s.soundOn;
      // Only switching on calls reportError; switching off does not.
      if (s.soundOn) reportError(0);
      break;
    case keyDel:
      confirmDeleteUnderCursor();
      break;
    default:
      break;
  }
}

}  // namespace trox
