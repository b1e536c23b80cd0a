// Editor state and the geometry of the diagram window.
#include "editor/editor_state.h"

#include "model/model_store.h"
#include "platform/graphics.h"
#include "session/program_engine.h"
#include "ui/cursor.h"
#include "ui/picture_file.h"
#include "ui/screen_state.h"

namespace trox {

// Holds the editor's shared state and turns diagram coordinates into screen positions for the
// drawing and hit tests. A block's rectangle is its stored position less the model's origin, and
// it is then compared with the window edges, which come partly from constants and partly from the
// current screen layout.
EditorState editor;

void resetEditor() {
  editor = EditorState{};
  // Replaces the default from the struct with the layout's value, so screenState must be set up
  // before this runs.
  editor.diagramBottom = screenState.diagramBottom;
}

int16_t diagramRightEdge() { return screenState.diagramRight; }

bool insideDiagram(int x, int y) {
  return x >= diagramLeft && x <= diagramRightEdge() && y >= diagramTop &&
         y <= editor.diagramBottom;
}

ScreenRect blockScreenRect(int n) {
  const BlockNode& b = getBlock(programEngine(), n);
  ScreenRect r;
  r.x1 = b.x - programEngine().modelStore.originX;
  r.y1 = b.y - programEngine().modelStore.originY;
  r.x2 = r.x1 + blockWidth(b.type);
  r.y2 = r.y1 + blockHeight(b.type);
  return r;
}

bool overlapsDiagram(const ScreenRect& r) {
  // Touching an edge counts as overlapping. A block from x = -20 to 10 is in view because 10
  // reaches past the left edge at 2.
  return r.x2 >= diagramLeft && r.x1 <= diagramRightEdge() && r.y2 >= diagramTop &&
         r.y1 <= editor.diagramBottom;
}

bool containsPoint(const ScreenRect& r, int x, int y) {
  return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

int16_t wrapBlock(int n) {
  if (n < 1) return int16_t(blockCount(programEngine()));
  if (n > blockCount(programEngine())) return 1;
  return int16_t(n);
}

void drawArrowhead(int x, int y, int direction) {
  if (!pictures.loaded || direction < 1 || direction > 4) return;
  ViewPort previous = getViewSettings();
  setViewPort(diagramLeft, diagramTop, diagramRightEdge(), editor.diagramBottom, true);
  PictureOffset o = cursorPictureOffset(direction);
  // With exclusive-or, the same call a second time removes the arrow and brings back what was
  // under it.
  putImage(int16_t(x + o.dx - diagramLeft), int16_t(y + o.dy - diagramTop),
           cursorPicture(direction), xorPut);
  setViewPort(previous.x1, previous.y1, previous.x2, previous.y2, previous.clip);
}

}  // namespace trox
