// The main help screen: the frame with its title and key bars, the introduction, the topic
// grid of three columns of four topics with its selection frame, and the keys that move in it.
#include "help/help.h"

#include <algorithm>
#include <string>

#include "help/help_pages.h"
#include "model/key_code.h"
#include "platform/console.h"
#include "ui/colours.h"
#include "ui/display_setup.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/text_screen_switch.h"
#include "ui/text_windows.h"

namespace trox {

HelpState helpState;

namespace {

enum : uint8_t { blue = 1, red = 4, magenta = 5, yellow = 14, white = 15 };

std::string blanks(int n) { return std::string(size_t(n), ' '); }

// The text in the middle of a bar of the given width, the rest blanks.
std::string centred(const std::string& text, int width) {
  const int left = std::max(0, (width - int(text.size())) / 2);
  const int right = std::max(0, width - int(text.size()) - left);
  return blanks(left) + text + blanks(right);
}

// Grid texts: message 180 + 5 (column - 1) + row; row 0 is the column's heading.
int gridRecord(int column, int row) { return 180 + 5 * (column - 1) + row; }
int frameLeft(int column) { return 23 * (column - 1) + 7; }

void drawFrameAndBars() {
  textFrameWindow(1, 1, 80, 24, yellow, blue, true, 0);
  textFrameWindow(1, 1, 80, 3, yellow, blue, true, 2);
  textFrameWindow(1, 21, 80, 24, yellow, blue, true, 1);
  window(1, 1, 80, 25);
  // Record 170 is the short title of the information boxes too: the bar is filled here.
  writeAt(2, 2, red, white, centred(getMessage(170), 78));
  writeAt(2, 23, red, white, blanks(6) + getMessage(196) + blanks(7));
  writeAt(2, 22, red, white, blanks(9) + getMessage(195) + blanks(10));
  setColours(yellow, blue);
}

void drawIntroductionAndGrid() {
  window(3, 4, 80, 23);
  gotoXY(1, 2);
  for (int r = 171; r <= 177; ++r) writeLine(getMessage(r));
  writeText(getMessage(178));
  setColours(white, blue);
  writeLine(" Enter");
  writeAt(11, 11, red, white, getMessage(179));
  setColours(magenta, white);
  writeText(" ESC     ");
  setColours(white, blue);
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 5; ++k)
      writeAt(23 * j + 6, k + 12, k == 0 ? yellow : white, blue, getMessage(gridRecord(j + 1, k)));
  window(1, 1, 80, 25);
}

// The heading of a column at the place the grid gave it, from its first non-space character.
void writeHeading(int column, uint8_t colour) {
  const std::string heading = getMessage(gridRecord(column, 0));
  const size_t first = heading.find_first_not_of(' ');
  if (first == std::string::npos) return;
  writeAt(frameLeft(column) + 1 + int(first), 15, colour, blue, heading.substr(first));
}

// The frame characters are written as stored, without the display recoding.
void drawSelectionFrame(int column) {
  const int x = frameLeft(column);
  setColours(white, blue);
  writeAt(x, 15, white, blue, "\xDA" + std::string(21, '\xC4') + "\xBF");
  for (int row = 16; row <= 19; ++row) {
    writeAt(x, row, white, blue, "\xB3");
    writeAt(x + 22, row, white, blue, "\xB3");
  }
  writeAt(x, 20, white, blue, "\xC0" + std::string(21, '\xC4') + "\xD9");
  writeHeading(column, yellow);
}

void eraseSelectionFrame(int column) {
  const int x = frameLeft(column);
  writeAt(x, 15, white, blue, blanks(23));
  writeAt(x, 20, white, blue, blanks(23));
  for (int row = 16; row <= 19; ++row) {
    writeAt(x, row, white, blue, " ");
    writeAt(x + 22, row, white, blue, " ");
  }
  writeHeading(column, white);
}

void writeItem(int column, int row, bool selected) {
  const uint8_t foreground = selected ? yellow : white, background = selected ? magenta : blue;
  const int x = frameLeft(column) + 1;
  writeAt(x, row + 15, foreground, background, blanks(21));
  writeAt(x, row + 15, foreground, background, getMessage(gridRecord(column, row)));
}

int wrap(int value, int count) {
  if (value < 1) return count;
  if (value > count) return 1;
  return value;
}

enum class GridExit { redraw, leave };

// Steps 7 to 10: the selection and the keys; says whether to draw the screen again or leave.
GridExit runGrid() {
  HelpState& h = helpState;
  drawSelectionFrame(h.helpColumn);
  writeItem(h.helpColumn, h.helpRow, true);
  for (;;) {
    const KeyCode key = readKeyCode();
    int column = h.helpColumn, row = h.helpRow;
    switch (key) {
      case keyLeft:
        --column;
        break;
      case keyRight:
        ++column;
        break;
      case keyUp:
        --row;
        break;
      case keyDown:
        ++row;
        break;
      case keyF10:
        return GridExit::redraw;
      case keyF1:
        displaySetup();
        return GridExit::redraw;
      case keyEsc:
        return GridExit::leave;
      case keyEnter:
        openHelpTopic(h.helpColumn, h.helpRow);
        return h.helpExit ? GridExit::leave : GridExit::redraw;
      default:
        continue;
    }
    writeItem(h.helpColumn, h.helpRow, false);
    column = wrap(column, 3);
    row = wrap(row, 4);
    if (column != h.helpColumn) {
      eraseSelectionFrame(h.helpColumn);
      h.helpColumn = int16_t(column);
      drawSelectionFrame(column);
    }
    h.helpRow = int16_t(row);
    writeItem(h.helpColumn, h.helpRow, true);
  }
}

void mainScreen() {
  HelpState& h = helpState;
  for (;;) {
    drawFrameAndBars();
    if (h.directTopic != 0) {
      const int topic = h.directTopic;
      // Cleared before anything else, so that a wrong topic leaves this call only and the
      // next call shows the main screen again.
      h.directTopic = 0;
      if (topic < 2 || topic > 4) return;
      openHelpTopic(1, topic);
      if (h.helpExit) return;
      continue;
    }
    drawIntroductionAndGrid();
    h.helpExit = false;
    if (runGrid() == GridExit::leave) return;
  }
}

}  // namespace

void resetHelp() { helpState = HelpState{}; }

void help() {
  enterTextScreen();
  mainScreen();
  leaveTextScreen();
}

void helpOnTopic(int n) {
  helpState.directTopic = int16_t(n);
  help();
  helpState.helpExit = false;
}

}  // namespace trox
