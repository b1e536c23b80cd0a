// Framed windows on the graphics screen that save and restore what they cover.
#pragma once

#include <cstdint>

#include "ui/saved_image.h"

namespace trox {

// Saves the rectangle, clears it and draws a double frame. None (and nothing drawn) when the
// rectangle is not on the screen or the free memory cannot hold the saved image.
SavedImage openFramedWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Draws the saved pixels back at (x1, y1) and releases them; nothing for none.
void closeFramedWindow(SavedImage& saved, int16_t x1, int16_t y1);

}  // namespace trox
