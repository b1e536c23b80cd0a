// Text on the graphics screen, drawn with the system's own 8 x 8 glyph images.
#pragma once

#include <cstdint>
#include <string_view>

namespace trox {

// Draws CP866 text with its top-left corner at (x, y), each character replacing the pixels
// of its cell; characters 8 pixels apart.
void drawText(int16_t x, int16_t y, std::string_view text);
// The same with an image mode (4: inverted, for highlighted text; 0: copy).
void drawTextMode(int16_t x, int16_t y, uint8_t mode, std::string_view text);
// Clears the rectangle and draws the text at its corner, clipped to it; then the previous view
// port comes back and the graphics position goes to the diagram cursor.
void drawTextInBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::string_view text);
// Shows n in the bottom-right corner until a key is pressed (the key is read and dropped).
void showNumberInCorner(int16_t n);

}  // namespace trox
