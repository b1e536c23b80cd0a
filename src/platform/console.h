// The text console: 80 x 25 cells of CP866 character and attribute in four display pages, a
// window, cursor, colours, writing with wrapping and scrolling, line input. Plain C++ on memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trox {

constexpr int consoleColumns = 80;
constexpr int consoleRows = 25;
constexpr int consolePages = 4;

// Text modes of textMode().
enum TextModeId : uint8_t { bw80 = 2, co80 = 3, mono = 7 };

struct TextCell {
  uint8_t ch = ' ';
  uint8_t attr = 7;  // bits 0-3 foreground, 4-6 background, 7 blinking
};

struct TextPage {
  TextCell cells[consoleRows][consoleColumns];
};

// The whole console state: one instance, reset by resetConsole(). Page 0 is the visible page.
struct ConsoleState {
  TextPage pages[consolePages];
  uint8_t textMode = co80;
  // Window in absolute 1-based columns and rows.
  uint8_t windowLeft = 1, windowTop = 1, windowRight = consoleColumns, windowBottom = consoleRows;
  // Cursor of each page, absolute 1-based column and row; the console moves page 0's.
  uint8_t cursorCol[consolePages] = {1, 1, 1, 1};
  uint8_t cursorRow[consolePages] = {1, 1, 1, 1};
  uint8_t attr = 7;
  // Hardware cursor shape: scan lines start..end of the 8-line cell; hidden when start has bit 5.
  uint8_t cursorStart = 6, cursorEnd = 7;
};
extern ConsoleState console;

// Puts the console back to its start: blank pages, whole-screen window, attribute 7.
void resetConsole();

// Selects a text mode: clears page 0, window to the whole screen, attribute 7.
void textMode(uint8_t mode);
// Sets the window (absolute 1-based corners); ignored when the corners are off the screen or
// crossed. The cursor goes to the window's (1, 1).
void window(int x1, int y1, int x2, int y2);
// Moves the cursor, relative to the window; ignored outside it.
void gotoXY(int x, int y);
int whereX();
int whereY();
// Foreground 0..15 (+128 blinking) and background 0..7 of the text written from now on.
void textColor(uint8_t colour);
void textBackground(uint8_t colour);
void setTextAttr(uint8_t attr);
uint8_t textAttr();
// Clears the window in the current attribute and puts the cursor at (1, 1).
void clrScr();
// Clears from the cursor to the right edge of the window.
void clrEol();
// Writes CP866 text at the cursor; wraps at the window's right edge and scrolls the window up
// at its bottom. CR, LF, Backspace (8) and bell (7) act as on the console.
void writeText(std::string_view text);
// writeText then CR LF.
void writeLine(std::string_view text);
// Reads a line with echo: Backspace takes back the last character, Enter ends, at most
// maxLength characters. Returns the line without the Enter; the cursor goes to the next line.
// With escapeCancels, ESC ends it too and gives an empty line; otherwise ESC is ignored.
std::string readLine(int maxLength = 127, bool escapeCancels = false);

// Cursor shape in scan lines; start with bit 5 set hides the cursor.
void setCursorShape(uint8_t start, uint8_t end);
bool cursorShown();
// Writes ch count times from the cursor of the page, keeping the attributes there and not
// moving the cursor; never scrolls, so it can fill the last cell of the screen.
void writeCharAtCursor(int page, uint8_t ch, int count = 1);
// Copies one whole page to another (0 to 3); ignored out of range.
void copyPage(int from, int to);

// Direct cell access, absolute 1-based column and row.
TextCell& consoleCell(int page, int col, int row);

}  // namespace trox
