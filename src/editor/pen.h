// The pen: drawing connection lines from the cursor in horizontal and vertical segments, from
// a block's output into the next free input of another block.
#pragma once

#include <cstdint>

#include "model/model_store.h"

namespace trox {

struct PenState {
  bool penActive = false;
  int16_t penStartX = 10, penStartY = 25;  // start of the pending segment, screen coordinates
  int16_t penEndX = 10, penEndY = 25;      // its end; equals the cursor while the pen is active
  uint8_t penDirection = directionRight;
  // Source block of the line being drawn; 0 = none. Sixteen bits, like every block number, so
  // a line from a block numbered above 255 keeps its own source.
  int16_t penSource = 0;
};
extern PenState pen;

void resetPen();

// The pending segment (drawn, not yet stored) has no length.
bool pendingSegmentEmpty();
// Appends the pending segment to the link list; start and end become the cursor point.
void storePendingSegment();
// Switch the mode with the cursor picture and the menu-bar label (the cursor is visible).
void penOn();
void penOff();
// Stores a pending segment, switches the pen off and forgets the source (cursor visible).
void penEnd();
// F3: ends the pen, or starts a branch at the segment under the cursor (error 10 without one).
void penToggle();
// Starts the pen at the first segment under the cursor, moving the cursor onto it; false when
// no segment is there.
bool penStartAtSegment();

// The hit test of one segment against a cursor at model point (cx, cy): on a hit, where the
// cursor goes (model coordinates).
struct SegmentHit {
  bool hit = false;
  int x = 0, y = 0;
};
SegmentHit hitSegment(const LinkSegment& segment, int cx, int cy);
// The hit test at the cursor; on a hit the cursor (screen coordinates) moves onto the segment.
bool segmentUnderCursor(const LinkSegment& segment);

// Direction of a one-step move from the cursor to (x, y): 1 right, 2 left, 3 up, 4 down.
uint8_t moveDirection(int x, int y, int cursorX, int cursorY);
// The pen's part of a cursor move (the cursor is off): extend, turn, retract or connect.
void penMove(int16_t x, int16_t y);

}  // namespace trox
