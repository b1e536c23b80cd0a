// Clearing a rectangle of the graphics screen without disturbing the screen's view port.
#pragma once

namespace trox {

// Clears the rectangle (both ends included) to the background colour whatever the view port
// is; the view port stays as it was.
void clearArea(int x1, int y1, int x2, int y2);

}  // namespace trox
