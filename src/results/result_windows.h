// The two result windows of the result screen: frame, grid, scale labels and the curve of the
// window's block, drawn in full or one segment per recorded interval; the block tags.
#pragma once

#include <cstdint>
#include <string>

namespace trox {

// Left edge of window k (1 or 2).
int16_t windowLeft(int k);
// The text of a scale label: at most four characters, the room left of the plot; a blank
// when the value cannot be written in four.
std::string windowLabelText(float value);
// Screen y of the top of scale label k (0 top .. 4 bottom): inside the window, under the
// panel's top line.
int16_t windowLabelY(int k);
// nearest(a): the integer nearest to a (halves away from zero).
int nearestInt(double a);
// Screen y of a value in window k with its current scale, limited to the panel.
int16_t windowValueY(int k, float value);
// Screen x of a time in window k, over the settings' t0 .. tK.
int16_t windowTimeX(int k, float t);

// Clears window k's area: the window empty, as on a fresh panel.
void clearResultWindow(int k);
// Clears window k, draws the line at the panel top across the screen, the grid, the scale
// labels and the window number.
void drawResultWindow(int k);
// Draws window k's curve: one segment for the last point, or everything with a new scale
// (always when inFull: the points were halved, or the window's scale changed).
void plotResultWindow(int k, bool inFull);
// The run's redraw after a point: window 1, then window 2.
void plotBothWindows(bool inFull);

// The three-character tag " c1c2" at the top right of block n, inverted; c1 = ' ' removes it.
void labelBlock(int n, char c1, char c2);
// Tags " 1 " and " 2 " on the blocks of the windows that are on.
void labelWindowBlocks();

}  // namespace trox
