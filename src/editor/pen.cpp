// The pen. The cursor is off while penMove runs (moveCursorTo takes it off and puts it back),
// so the pen's own ending inside a move changes the state without touching the cursor.
#include "editor/pen.h"

#include "editor/editor_state.h"
#include "model/catalogue.h"
#include "platform/graphics.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "ui/cursor.h"
#include "ui/error_report.h"
#include "ui/menu_bar.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"

namespace trox {

// Draws connecting lines with the cursor: while the pen is on, penMove extends, shortens or turns
// one pending segment, and storePendingSegment turns it into a link of the model. Running into a
// block connects the line to a free input and ends it. This state holds the pending segment in
// screen coordinates with its source block and direction, and the pen's end moves together with
// the cursor. Links are in model coordinates, so the origin is added on storing and for hit tests.
// Store the segment before changing source or direction, since the link copies both.
PenState pen;

void resetPen() { pen = PenState{}; }

namespace {

void showPenLabel(bool inverted) {
  putSaved(menuBar.penLabelImage, menuBar.penLabelX, 0, inverted ? notPut : copyPut);
}

// Colour 0 erases a line. The colour goes back to 15 for whatever is drawn next without setting
// its own.
void drawLine(int x1, int y1, int x2, int y2, uint8_t colour) {
  setColor(colour);
  line(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
  setColor(15);
}

bool opposite(uint8_t a, uint8_t b) {
  return (a == directionRight && b == directionLeft) ||
         (a == directionLeft && b == directionRight) || (a == directionUp && b == directionDown) ||
         (a == directionDown && b == directionUp);
}

// Cursor and pen end move as one; storePendingSegment relies on this when it starts the next
// segment at the cursor.
void moveCursorAndPenEnd(int x, int y) {
  screenState.cursorX = int16_t(x);
  screenState.cursorY = int16_t(y);
  pen.penEndX = int16_t(x);
  pen.penEndY = int16_t(y);
}

// The line ends here: the pending segment is stored and the pen goes off, cursor still off.
void penEndCursorOff() {
  // The segment is stored before penSource is cleared, as the link takes its source from there.
  // Unlike penOff this does not toggle the cursor, because penMove runs with it off.
  if (!pendingSegmentEmpty()) storePendingSegment();
  pen.penActive = false;
  pen.penSource = 0;
  screenState.cursorKind = 0;
  showPenLabel(false);
}

void connectToBlock(int n) {
  BlockNode& block = getBlock(programEngine(), n);
  bool refused = isSourceType(block.type) ||
                 (block.input1 != 0 && (block.input2 != 0 || !isTwoInputType(block.type)));
  if (refused) {
    reportError(12);
    if (!pendingSegmentEmpty()) {
      drawLine(pen.penStartX, pen.penStartY, screenState.cursorX, screenState.cursorY, 0);
      putPixel(pen.penStartX, pen.penStartY, 15);  // the corner the segment grew from stays
    }
    moveCursorAndPenEnd(pen.penStartX, pen.penStartY);
    return;
  }
  if (block.input1 == 0)
    block.input1 = pen.penSource;
  else
    block.input2 = pen.penSource;
  markModelChanged(programEngine());
  ScreenRect r = blockScreenRect(n);
  int x = screenState.cursorX, y = screenState.cursorY;
  switch (pen.penDirection) {
    case directionRight:
      x = r.x1;
      break;
    case directionLeft:
      x = r.x2;
      break;
    case directionUp:
      y = r.y2;
      break;
    default:
      y = r.y1;
      break;
  }
  drawLine(screenState.cursorX, screenState.cursorY, x, y, 15);
  moveCursorAndPenEnd(x, y);
  drawArrowhead(x, y, pen.penDirection);
  penEndCursorOff();
  reportError(0);
}

void extend(int x, int y) {
  for (int n = 1; n <= blockCount(programEngine()); ++n)
    if (containsPoint(blockScreenRect(n), x, y)) {
      connectToBlock(n);
      return;
    }
  drawLine(screenState.cursorX, screenState.cursorY, x, y, 15);
  moveCursorAndPenEnd(x, y);
}

void retract(int x, int y) {
  // The way back stops at the segment's start: with the start at x 100, a step from 120 to 90 ends
  // at 100. The segment is then empty.
  switch (pen.penDirection) {
    case directionRight:
      if (x < pen.penStartX) x = pen.penStartX;
      break;
    case directionLeft:
      if (x > pen.penStartX) x = pen.penStartX;
      break;
    case directionUp:
      if (y > pen.penStartY) y = pen.penStartY;
      break;
    default:
      if (y < pen.penStartY) y = pen.penStartY;
      break;
  }
  drawLine(screenState.cursorX, screenState.cursorY, x, y, 0);
  putPixel(int16_t(x), int16_t(y), 15);  // the segment's new end stays drawn
  moveCursorAndPenEnd(x, y);
}

// Changes the direction without moving, so the key that turns the pen does not advance it. The
// finished segment is stored and gets its arrowhead while penDirection still has the old value.
void turn(uint8_t d) {
  reportError(0);
  if (!pendingSegmentEmpty()) {
    storePendingSegment();
    drawArrowhead(screenState.cursorX, screenState.cursorY, pen.penDirection);
  }
  pen.penDirection = d;
  screenState.cursorKind = d;
  pen.penStartX = pen.penEndX = screenState.cursorX;
  pen.penStartY = pen.penEndY = screenState.cursorY;
}

}  // namespace

bool pendingSegmentEmpty() { return pen.penStartX == pen.penEndX && pen.penStartY == pen.penEndY; }

void storePendingSegment() {
  LinkSegment s;
  s.x1 = int16_t(pen.penStartX + programEngine().modelStore.originX);
  s.y1 = int16_t(pen.penStartY + programEngine().modelStore.originY);
  s.x2 = int16_t(pen.penEndX + programEngine().modelStore.originX);
  s.y2 = int16_t(pen.penEndY + programEngine().modelStore.originY);
  s.sourceBlock = pen.penSource;
  s.direction = pen.penDirection;
  appendLink(programEngine(), s);
  pen.penStartX = pen.penEndX = screenState.cursorX;
  pen.penStartY = pen.penEndY = screenState.cursorY;
}

// The label is put while the cursor is off: a cursor near the top reaches into the menu bar.
void penOn() {
  toggleCursor();
  pen.penActive = true;
  screenState.cursorKind = pen.penDirection;
  showPenLabel(true);
  toggleCursor();
}

void penOff() {
  toggleCursor();
  pen.penActive = false;
  screenState.cursorKind = 0;
  showPenLabel(false);
  toggleCursor();
}

void penEnd() {
  if (!pendingSegmentEmpty()) {
    // The arrow cancels the arrow-shaped cursor on the same point; penOff's taking off the
    // cursor then leaves it drawn as the arrowhead, as a redraw would show it.
    const int16_t x = pen.penEndX, y = pen.penEndY;
    storePendingSegment();
    drawArrowhead(x, y, pen.penDirection);
  }
  penOff();
  pen.penSource = 0;
}

// Tests a box of 5 pixels to each side and 2 up and down around the point, and returns the place
// on the segment to snap to. A segment from (100, 50) to (200, 50) is hit from (97, 51) at its end
// (100, 50), and from (150, 52) at (150, 50).
SegmentHit hitSegment(const LinkSegment& s, int cx, int cy) {
  const int a = cx - 5, b = cx + 5, c = cy - 2, d = cy + 2;
  SegmentHit hit;
  if (s.direction == directionRight || s.direction == directionLeft) {
    if (s.y1 < c || s.y1 > d) return hit;
    // Segments keep the direction they were drawn in, so one going left has its smaller x in x2.
    int lo = s.direction == directionRight ? s.x1 : s.x2;
    int hi = s.direction == directionRight ? s.x2 : s.x1;
    // A segment that spans the box keeps the cursor's x. Otherwise an end inside the box is taken,
    // the lower one first.
    if (lo <= a && hi >= b) return {true, cx, s.y1};
    if (a <= lo && lo <= b) return {true, lo, s.y1};
    if (a <= hi && hi <= b) return {true, hi, s.y1};
    return hit;
  }
  if (s.x1 < a || s.x1 > b) return hit;
  int lo = s.direction == directionDown ? s.y1 : s.y2;
  int hi = s.direction == directionDown ? s.y2 : s.y1;
  if (lo <= c && hi >= d) return {true, s.x1, cy};
  if (c <= lo && lo <= d) return {true, s.x1, lo};
  if (c <= hi && hi <= d) return {true, s.x1, hi};
  return hit;
}

bool segmentUnderCursor(const LinkSegment& segment) {
  SegmentHit hit = hitSegment(segment, screenState.cursorX + programEngine().modelStore.originX,
                              screenState.cursorY + programEngine().modelStore.originY);
  if (!hit.hit) return false;
  screenState.cursorX = int16_t(hit.x - programEngine().modelStore.originX);
  screenState.cursorY = int16_t(hit.y - programEngine().modelStore.originY);
  return true;
}

bool penStartAtSegment() {
  for (const LinkSegment& segment : programEngine().modelStore.links) {
    SegmentHit hit = hitSegment(segment, screenState.cursorX + programEngine().modelStore.originX,
                                screenState.cursorY + programEngine().modelStore.originY);
    if (!hit.hit) continue;
    toggleCursor();
    segmentUnderCursor(segment);
    toggleCursor();
    pen.penStartX = pen.penEndX = screenState.cursorX;
    pen.penStartY = pen.penEndY = screenState.cursorY;
    pen.penSource = segment.sourceBlock;
    pen.penDirection = segment.direction;
    penOn();
    return true;
  }
  return false;
}

void penToggle() {
  if (pen.penActive) {
    penEnd();
    return;
  }
  if (linkCount(programEngine()) == 0) return;
  if (!penStartAtSegment()) reportError(10);
}

// A horizontal difference counts first: from (100, 100) to (110, 95) is right. A point equal to
// the cursor gives down.
uint8_t moveDirection(int x, int y, int cursorX, int cursorY) {
  if (x > cursorX) return directionRight;
  if (x < cursorX) return directionLeft;
  if (y < cursorY) return directionUp;
  return directionDown;
}

void penMove(int16_t x, int16_t y) {
  uint8_t d = moveDirection(x, y, screenState.cursorX, screenState.cursorY);
  if (d == pen.penDirection)
    extend(x, y);
  else if (opposite(d, pen.penDirection)) {
    if (pendingSegmentEmpty())
      reportError(0);
    else
      retract(x, y);
  } else
    turn(d);
  programEngine().modelStore.modelChanged = true;
  programEngine().modelStore.modelSaved = false;
}

}  // namespace trox
