// The command area. Its rectangle runs from (1, 150) to (W - 2, maxY) with W a quarter of the
// screen width; the rows are 151, 159, ... 191 on the 200-line screen.
#include "freq/screen/command_area.h"

#include <algorithm>
#include <string>

#include "freq/screen/freq_screen_state.h"
#include "freq/screen/plot_drawing.h"
#include "platform/keyboard.h"
#include "ui/clear_area.h"
#include "ui/key_reader.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

constexpr int areaLeft = 2;  // inside the rectangle
constexpr int rowHeight = 8;

int columnX(int column) { return commandLeft + 8 * (column - 1); }

void invert(int x1, int y1, int x2, int y2) {
  invertArea(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
}

// Blinks the rectangle inverted for onMs and normal for offMs until a key is waiting.
void blinkUntilKey(int x1, int y1, int x2, int y2, int onMs, int offMs) {
  for (;;) {
    if (keyPressed()) return;
    invert(x1, y1, x2, y2);
    const bool key = waitForKeyMs(onMs, 5);
    invert(x1, y1, x2, y2);
    if (key || waitForKeyMs(offMs, 5)) return;
  }
}

}  // namespace

int commandAreaRight() { return (screenState.maxX + 1) / 4 - 3; }

void startCommandArea() { freqScreen.commandY = commandTop; }

void clearCommandRow() {
  const int y = freqScreen.commandY;
  // Eleven rows from the text's top, but never the rectangle's bottom line.
  clearArea(commandLeft, y, commandAreaRight(), std::min(y + 10, screenState.maxY - 1));
}

void drawCommandLine(std::string_view text) {
  clearCommandRow();
  fontText(commandLeft, freqScreen.commandY, text);
}

void drawCommandChar(int column, char c) {
  fontText(columnX(column), freqScreen.commandY, std::string(1, c));
}

void blinkCommandCursor(int column) {
  const int x = columnX(column), y = freqScreen.commandY;
  blinkUntilKey(x, y + 7, x + 7, y + 8, 150, 150);
}

void markCommandError(std::string_view text, int position) {
  drawCommandLine(text);
  const int x = columnX(std::max(position, 1)), y = freqScreen.commandY;
  blinkUntilKey(x, y, x + 7, y + 7, 500, 500);
}

void nextCommandRow() {
  const int maxY = screenState.maxY;
  const int y = freqScreen.commandY + rowHeight;
  if (y + rowHeight <= maxY) {
    freqScreen.commandY = int16_t(y);
    return;
  }
  // Only the last row's own pixels are cleared: the row above it keeps its bottom lines.
  moveAreaUp(areaLeft, commandTop + rowHeight, commandAreaRight(), maxY - 1, rowHeight);
  clearArea(areaLeft, freqScreen.commandY, commandAreaRight(), maxY - 1);
}

}  // namespace trox
