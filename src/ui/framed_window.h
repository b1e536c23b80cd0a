// Framed windows on the graphics screen that save and restore what they cover.
#pragma once

#include <cstdint>

#include "ui/saved_image.h"

namespace trox {

// Saves the rectangle, clears it and draws a double frame. None (and nothing drawn) when the
// rectangle is not on the screen. When the free memory cannot hold the saved pixels the window
// opens all the same, on a loan of the screen copy (text_screen_switch.h), so that nothing it
// covers is lost.
SavedImage openFramedWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Draws what the window covered back at (x1, y1) and releases it; nothing for none.
void closeFramedWindow(SavedImage& saved, int16_t x1, int16_t y1);
// Whether openFramedWindow opened the window, with its pixels saved or on the loan.
bool windowOpen(const SavedImage& window);
// Clears the rectangle and draws the window's double frame in it.
void drawWindowBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace trox
