// The editor's own state (the block last picked, the bottom of the diagram window) and the
// geometry of the diagram window that every editor module works in.
#pragma once

#include <cstdint>

namespace trox {

struct EditorState {
  int16_t selectedBlock = 1;    // block number last picked with F4
  int16_t diagramBottom = 147;  // bottom edge of the diagram window: palette shown or hidden
};
extern EditorState editor;

// Start values; the diagram bottom follows the screen layout (palette shown).
void resetEditor();

// A block number stepped past either end wrapped round: below 1 the last block, above the
// last block 1. Every Left/Right choice of a block steps so.
int16_t wrapBlock(int n);

// The diagram window: x from 2 to diagramRight, y from 11 to editor.diagramBottom.
constexpr int16_t diagramLeft = 2;
constexpr int16_t diagramTop = 11;
int16_t diagramRightEdge();
bool insideDiagram(int x, int y);

// The screen rectangle of block n (both ends inclusive) and whether it overlaps or lies
// wholly inside the diagram window.
struct ScreenRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
ScreenRect blockScreenRect(int n);
bool overlapsDiagram(const ScreenRect& r);
bool containsPoint(const ScreenRect& r, int x, int y);

// Draws the pen arrow of a direction at a point by exclusive-or, clipped to the diagram window.
void drawArrowhead(int x, int y, int direction);

}  // namespace trox
