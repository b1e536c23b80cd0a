// The text console on memory: pages, window, cursor, colours, writing, line input.
#include "platform/console.h"

#include "platform/bios_keys.h"
#include "platform/keyboard.h"

namespace trox {

// Keeps a text screen as cells in memory, where writing, clearing and line input change the cells
// and the cursor of one shared state. Text passes byte by byte through putChar, which stores a
// cell in the current attribute and then wraps or scrolls inside the window. That path works on
// page 0, while writeCharAtCursor, copyPage and consoleCell take a page number. Positions are
// stored absolute and 1-based, and gotoXY, whereX and whereY translate to and from window
// coordinates.
ConsoleState console;

namespace {

TextCell& cellAbs(int col, int row) { return console.pages[0].cells[row - 1][col - 1]; }

void fillRow(int row, int fromCol, int toCol) {
  for (int col = fromCol; col <= toCol; ++col) cellAbs(col, row) = TextCell{' ', console.attr};
}

// Rows are copied from the top down so that each is read before it is overwritten. In a window one
// row high nothing is copied and the row is just blanked.
void scrollWindowUp() {
  for (int row = console.windowTop; row < console.windowBottom; ++row)
    for (int col = console.windowLeft; col <= console.windowRight; ++col)
      cellAbs(col, row) = cellAbs(col, row + 1);
  fillRow(console.windowBottom, console.windowLeft, console.windowRight);
}

// Leaves the column alone, so a line feed by itself goes straight down; writeLine sends CR first
// for that reason.
void newLine() {
  if (console.cursorRow[0] < console.windowBottom)
    ++console.cursorRow[0];
  else
    scrollWindowUp();
}

void putChar(uint8_t ch) {
  uint8_t& col = console.cursorCol[0];
  switch (ch) {
    case 7:
      return;
    case 8:
      if (col > console.windowLeft) --col;
      return;
    case 10:
      newLine();
      return;
    case 13:
      col = console.windowLeft;
      return;
    default:
      break;
  }
  cellAbs(col, console.cursorRow[0]) = TextCell{ch, console.attr};
  // The wrap happens at once, not at the next character: one written at (80, 25) of the full
  // screen scrolls it immediately and ends up on row 24.
  if (col < console.windowRight) {
    ++col;
  } else {
    col = console.windowLeft;
    newLine();
  }
}

// Takes back the character before the cursor, across a wrapped line end.
void eraseBack() {
  uint8_t& col = console.cursorCol[0];
  uint8_t& row = console.cursorRow[0];
  if (col > console.windowLeft) {
    --col;
  } else if (row > console.windowTop) {
    --row;
    col = console.windowRight;
  } else {
    return;
  }
  cellAbs(col, row) = TextCell{' ', console.attr};
}

}  // namespace

void resetConsole() { console = ConsoleState{}; }

void textMode(uint8_t mode) {
  console.textMode = mode;
  console.attr = 7;
  // Attribute and window must be set before clrScr, which fills by both.
  console.windowLeft = console.windowTop = 1;
  console.windowRight = consoleColumns;
  console.windowBottom = consoleRows;
  console.cursorStart = 6;
  console.cursorEnd = 7;
  clrScr();
}

void window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > consoleColumns || y2 > consoleRows || x1 > x2 || y1 > y2) return;
  console.windowLeft = uint8_t(x1);
  console.windowTop = uint8_t(y1);
  console.windowRight = uint8_t(x2);
  console.windowBottom = uint8_t(y2);
  gotoXY(1, 1);
}

void gotoXY(int x, int y) {
  int col = console.windowLeft + x - 1, row = console.windowTop + y - 1;
  if (x < 1 || y < 1 || col > console.windowRight || row > console.windowBottom) return;
  console.cursorCol[0] = uint8_t(col);
  console.cursorRow[0] = uint8_t(row);
}

int whereX() { return console.cursorCol[0] - console.windowLeft + 1; }
int whereY() { return console.cursorRow[0] - console.windowTop + 1; }

// The mask 0x8F takes blinking from the colour too: attribute 0x17 with colour 14 gives 0x1E, with
// 142 it gives 0x9E.
void textColor(uint8_t colour) { console.attr = uint8_t((console.attr & 0x70) | (colour & 0x8F)); }
void textBackground(uint8_t colour) {
  console.attr = uint8_t((console.attr & 0x8F) | ((colour & 7) << 4));
}
void setTextAttr(uint8_t attr) { console.attr = attr; }
uint8_t textAttr() { return console.attr; }

void clrScr() {
  for (int row = console.windowTop; row <= console.windowBottom; ++row)
    fillRow(row, console.windowLeft, console.windowRight);
  console.cursorCol[0] = console.windowLeft;
  console.cursorRow[0] = console.windowTop;
}

void clrEol() { fillRow(console.cursorRow[0], console.cursorCol[0], console.windowRight); }

void writeText(std::string_view text) {
  for (unsigned char ch : text) putChar(ch);
}

void writeLine(std::string_view text) {
  writeText(text);
  writeText("\r\n");
}

std::string readLine(int maxLength, bool escapeCancels) {
  std::string line;
  for (;;) {
    uint8_t ch = readKey();
    if (ch == 0) {
      readKey();  // an extended key has no place in a line
    } else if (ch == biosKey("Enter").ch) {
      break;
    } else if (ch == biosKey("Esc").ch && escapeCancels) {
      line.clear();
      break;
    } else if (ch == biosKey("Backspace").ch) {
      if (!line.empty()) {
        line.pop_back();
        eraseBack();
      }
    } else if (ch >= 32 && int(line.size()) < maxLength) {
      line += char(ch);
      putChar(ch);
    }
  }
  writeText("\r\n");
  return line;
}

void setCursorShape(uint8_t start, uint8_t end) {
  console.cursorStart = start;
  console.cursorEnd = end;
}

bool cursorShown() { return !(console.cursorStart & 0x20); }

void writeCharAtCursor(int page, uint8_t ch, int count) {
  if (page < 0 || page >= consolePages) return;
  // Linear cell index that ignores the window: at column 80, row 25 it is 24 * 80 + 79 = 1999, so
  // one cell is written whatever the count.
  int at = (console.cursorRow[page] - 1) * consoleColumns + console.cursorCol[page] - 1;
  for (int i = 0; i < count && at + i < consoleRows * consoleColumns; ++i)
    console.pages[page].cells[(at + i) / consoleColumns][(at + i) % consoleColumns].ch = ch;
}

void copyPage(int from, int to) {
  if (from < 0 || from >= consolePages || to < 0 || to >= consolePages) return;
  console.pages[to] = console.pages[from];
}

TextCell& consoleCell(int page, int col, int row) {
  return console.pages[page].cells[row - 1][col - 1];
}

}  // namespace trox
