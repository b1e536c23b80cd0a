// Windows and frames on the 80 x 25 text screen, the text cursor's shape and page copies.
#pragma once

#include <cstdint>
#include <string>

namespace trox {

// Frame styles: 0 double lines, 1 single lines, 2 blanks.
enum FrameStyle : uint8_t { doubleFrame = 0, singleFrame = 1, blankFrame = 2 };

// Clears the console window x1..x2, y1..y2-1 in the colours; when framed draws a double frame
// on the rectangle (joins 1: top corners as T-joins, 2: bottom corners, 3: both) and leaves the
// console window at x1+1..x2, y1+1..y2, cursor at (1, 1).
void textFrameWindow(int x1, int y1, int x2, int y2, uint8_t foreground, uint8_t background,
                     bool framed, int joins);
// Draws a frame of the style, relative to the console window; the last cell never scrolls.
// Nothing unless 1 <= x1 < x2 <= 80 and 1 <= y1 < y2 <= 25.
void drawTextFrame(int x1, int y1, int x2, int y2, uint8_t style);
// Clears the area, frames it and, unless the style is blank, sets the console window inside.
void frameWindow(int x1, int y1, int x2, int y2, uint8_t style);
// Moves the console cursor to (col, row) of the current window and writes the text there.
void writeAt(int col, int row, const std::string& text);
// The same in these text colours, which stay set (setColours).
void writeAt(int col, int row, uint8_t foreground, uint8_t background, const std::string& text);
// Copies a display page to another (0 to 3); nothing out of range.
void copyTextPage(int from, int to);
void showTextCursor();
void hideTextCursor();
// Writes ch once at the cursor of the page, keeping the attribute, cursor unmoved.
void putCharAtCursor(int page, uint8_t ch);

}  // namespace trox
