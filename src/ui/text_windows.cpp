// Text-screen frames and windows. Frame characters are written straight into the cells so
// that a frame reaching the last cell of the screen never scrolls it.
#include "ui/text_windows.h"

#include <string>

#include "platform/console.h"
#include "ui/colours.h"
#include "ui/recoding.h"

namespace trox {
namespace {

// Per style: top-left, horizontal, top-right, vertical, bottom-left, bottom-right (CP866).
constexpr uint8_t frameChars[3][6] = {
    {201, 205, 187, 186, 200, 188},
    {218, 196, 191, 179, 192, 217},
    {32, 32, 32, 32, 32, 32},
};
constexpr uint8_t leftJoin = 204, rightJoin = 185;  // "╠" and "╣"

// Recodes a single CP866 character by way of a one-character string and takes the first byte of
// the result.
uint8_t forDisplay(uint8_t ch) {
  std::string recoded = recodeForDisplay(std::string(1, char(ch)));
  return uint8_t(recoded[0]);
}

// Puts a character at an absolute cell of the visible page in the current attribute.
void putCell(int col, int row, uint8_t ch) {
  // Coordinates off the screen are dropped here, so the loops of textFrameWindow need no clipping
  // of their own.
  if (col < 1 || col > consoleColumns || row < 1 || row > consoleRows) return;
  consoleCell(0, col, row) = TextCell{ch, console.attr};
}

}  // namespace

void writeAt(int col, int row, const std::string& text) {
  gotoXY(col, row);
  writeText(text);
}

void writeAt(int col, int row, uint8_t foreground, uint8_t background, const std::string& text) {
  gotoXY(col, row);
  setColours(foreground, background);
  writeText(text);
}

void textFrameWindow(int x1, int y1, int x2, int y2, uint8_t foreground, uint8_t background,
                     bool framed, int joins) {
  // Only rows up to y2 - 1 are cleared; row y2 receives nothing but the frame's bottom line. With
  // y2 = 24, as in enterTextScreen, rows 1 to 23 are cleared.
  window(x1, y1, x2, y2 - 1);
  setColours(foreground, background);
  clrScr();
  gotoXY(1, 1);
  if (!framed) return;
  window(1, 1, consoleColumns, consoleRows);
  uint8_t vertical = forDisplay(186), horizontal = forDisplay(205);
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    putCell(x1, row, vertical);
    putCell(x2, row, vertical);
  }
  // Any other value of joins gives plain corners at top and bottom.
  bool joinBelow = joins == 2 || joins == 3, joinAbove = joins == 1 || joins == 3;
  putCell(x1, y2, forDisplay(joinBelow ? leftJoin : 200));
  for (int col = x1 + 1; col <= x2 - 1; ++col) putCell(col, y2, horizontal);
  putCell(x2, y2, forDisplay(joinBelow ? rightJoin : 188));
  putCell(x1, y1, forDisplay(joinAbove ? leftJoin : 201));
  for (int col = x1 + 1; col <= x2 - 1; ++col) putCell(col, y1, horizontal);
  putCell(x2, y1, forDisplay(joinAbove ? rightJoin : 187));
  window(x1 + 1, y1 + 1, x2, y2);
  gotoXY(1, 1);
}

void drawTextFrame(int x1, int y1, int x2, int y2, uint8_t style) {
  // Besides keeping to the screen, x1 < x2 keeps x2 - x1 - 1 from going negative before it is
  // turned into a size_t below.
  if (!(1 <= x1 && x1 < x2 && x2 <= consoleColumns && 1 <= y1 && y1 < y2 && y2 <= consoleRows))
    return;
  // A larger style would index past the three rows of frameChars, so it is drawn as blanks.
  if (style > blankFrame) style = blankFrame;
  const uint8_t* c = frameChars[style];
  int keepX = whereX(), keepY = whereY();
  gotoXY(x1, y1);
  std::string top(1, char(c[0]));
  // The corners take one cell each: x1 = 1 and x2 = 80 leave 78 horizontals between them.
  top.append(size_t(x2 - x1 - 1), char(c[1]));
  top.push_back(char(c[2]));
  writeText(top);
  for (int row = y1 + 1; row <= y2 - 1; ++row) {
    writeAt(x1, row, std::string(1, char(c[3])));
    writeAt(x2, row, std::string(1, char(c[3])));
  }
  gotoXY(x1, y2);
  std::string bottom(1, char(c[4]));
  bottom.append(size_t(x2 - x1 - 1), char(c[1]));
  writeText(bottom);
  // The bottom string stops one cell short, which leaves the cursor at (x2, y2). Writing the
  // corner without moving the cursor is what prevents a scroll at the screen's last cell.
  putCharAtCursor(0, c[5]);
  gotoXY(keepX, keepY);
}

void frameWindow(int x1, int y1, int x2, int y2, uint8_t style) {
  window(x1, y1, x2, y2);
  clrScr();
  // The window now starts at (x1, y1), so the frame is given from 1: columns 10..20 become 1..11.
  drawTextFrame(1, 1, x2 - x1 + 1, y2 - y1 + 1, style);
  if (style != blankFrame) {
    // A narrow area gives up its right margin to keep some width inside: columns 5..6 leave 6..6
    // and 5..7 leave 6..7, while 5..8 also leave 6..7 but clear of the frame. The bottom row is
    // handled the same way.
    int right = x2 - x1 <= 2 ? x2 : x2 - 1;
    int bottom = y2 - y1 <= 2 ? y2 : y2 - 1;
    window(x1 + 1, y1 + 1, right, bottom);
  }
  gotoXY(1, 1);
}

void copyTextPage(int from, int to) {
  if (from < 0 || from >= consolePages || to < 0 || to >= consolePages) return;
  copyPage(from, to);
}

void showTextCursor() { setCursorShape(6, 7); }

// Differs from showTextCursor only by the bit 0x20 in the first value.
void hideTextCursor() { setCursorShape(0x20 | 6, 7); }

void putCharAtCursor(int page, uint8_t ch) {
  if (page < 0 || page >= consolePages) return;
  writeCharAtCursor(page, ch, 1);
}

}  // namespace trox
