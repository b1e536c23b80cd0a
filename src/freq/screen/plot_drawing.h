// Drawing helpers of the frequency screen and its plots: text in the graphics system's
// built-in 8 x 8 font, text in cleared boxes, dotted grid lines and moving an area up a line.
#pragma once

#include <cstdint>
#include <string_view>

namespace trox {

// Text in the built-in font, left-top justified, in colour 15 over what is there.
void fontText(int x, int y, std::string_view text);
// Clears the rectangle and writes the text at its corner in the built-in font, clipped to it.
void fontTextInBox(int x1, int y1, int x2, int y2, std::string_view text);
// The number in the small stroked font with its top at (x, y): the exponent of a power of s.
void exponentText(int x, int y, int exponent);
// Pixels in colour 15: from x1 every step pixels to x2 at y; count pixels down from (x, y1).
void dotsAcross(int x1, int x2, int y, int step);
void dotsDown(int x, int y1, int count, int step);
// Moves the rectangle up by dy pixels (the rows above it are overwritten).
void moveAreaUp(int x1, int y1, int x2, int y2, int dy);

}  // namespace trox
