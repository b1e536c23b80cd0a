// Pixel-level helpers shared by the drawing, image and text modules of the graphics interface.
#pragma once

#include <cstdint>

namespace trox {

// The pixel value that a colour number draws in the current mode.
uint8_t pixelValueOf(uint8_t colour);
// Sets a pixel given in screen coordinates, clipped to the view port (when clipping is on)
// and always to the screen.
void plotScreen(int x, int y, uint8_t value);
// True when the screen pixel lies where drawing may reach.
bool insideClip(int x, int y);
// A line in screen coordinates with a 16-bit pattern (bit 15 first) and thickness 1 or 3.
void lineScreen(int x1, int y1, int x2, int y2, uint16_t pattern, uint8_t thickness, uint8_t value);

}  // namespace trox
