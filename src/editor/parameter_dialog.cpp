// What the forms of the parameter entry share: the text-screen drawing, the description and
// key hints, the message boxes and the placement check of a new block.
#include "editor/parameter_dialog.h"

#include <string>

#include "editor/entry_rules.h"
#include "editor/pen.h"
#include "model/catalogue.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/recoding.h"
#include "ui/sounds.h"
#include "ui/text_windows.h"

namespace trox {

std::string libraryText(const std::string& glyphs) {
  return recodeForDisplay(glyphToCp866(glyphs));
}

void putText(int col, int row, const std::string& text, uint8_t fg, uint8_t bg) {
  window(1, 1, consoleColumns, consoleRows);
  setColours(fg, bg);
  gotoXY(col, row);
  // Never into the last column, so that a text never wraps or scrolls the screen.
  const int room = consoleColumns - col;
  writeText(text.size() > std::size_t(room) ? text.substr(0, std::size_t(room)) : text);
}

void clearCells(int x1, int y1, int x2, int y2, uint8_t bg) {
  window(x1, y1, x2, y2);
  setColours(white, bg);
  clrScr();
  window(1, 1, consoleColumns, consoleRows);
}

std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

EntryKey readEntryKey(uint8_t& ch) {
  ch = readKey();
  uint8_t scan = 0;
  if (ch == 0) scan = readKey();
  return entryKeyOf(ch, scan);
}

void writeDescription(const Dialog& d) {
  clearCells(2, 2, 79, 13, blue);
  for (int i = 0; i < libraryDescriptionLines; ++i)
    putText(2, 2 + i, fitted(libraryText(d.record.description[i]), 78), white, blue);
}

void writeKeyHints(const Dialog& d) {
  clearCells(12, 14, 69, 16, blue);
  int row = 14;
  if (d.count > 1 && d.type != 52) {
    putText(12, row++, getMessage(40), yellow, blue);
    putText(12, row++, getMessage(41), yellow, blue);
  } else if (d.count == 1 || d.type == 52) {
    putText(12, row, getMessage(42), yellow, blue);
    row += 2;
  } else {
    row = 15;
  }
  putText(12, row, "ESC", white, blue);
  const std::string r43 = getMessage(43);
  putText(15, row, r43, yellow, blue);
  putText(15 + int(r43.size()), row, " ENTER", white, blue);
  putText(21 + int(r43.size()), row, getMessage(45), yellow, blue);
}

// The message box of the checks: three lines (record 0 a blank line) and the key prompt.
void messageBox(const int16_t records[3]) {
  textFrameWindow(20, 5, 62, 10, white, red, true, 0);
  for (int i = 0; i < 3; ++i)
    if (records[i] != 0) putText(22, 6 + i, getMessage(records[i]), white, red);
  putText(27, 9, getMessage(21), white, red);
  alarmSound();
  waitAnyKey();
}

void notANumberBox(Dialog& d) {
  textFrameWindow(10, 5, 70, 11, white, red, true, 0);
  putText(12, 7, getMessage(291), white, red);
  putText(12, 8, getMessage(292), white, red);
  putText(26, 9, getMessage(21), white, red);
  alarmSound();
  waitAnyKey();
  clearCells(2, 2, 78, 12, blue);
  writeDescription(d);
}

// Placement of a new block at the end of the pen line: a source block cannot end a line and
// blocks go on horizontal lines only. True when refused (the dialog then ends).
bool placementRefused(Dialog& d) {
  if (d.existing) return false;
  if (pen.penSource == 0) {
    pen.penDirection = directionRight;
    return false;
  }
  int first;
  if (isSourceType(d.type))
    first = 15;
  else if (pen.penDirection == directionUp || pen.penDirection == directionDown)
    first = 18;
  else
    return false;
  textFrameWindow(10, 16, 71, 20, white, red, true, 0);
  for (int i = 0; i < 3; ++i) putText(11, 17 + i, getMessage(first + i), white, red);
  putText(28, 20, getMessage(21), yellow, blue);
  d.refused = d.done = true;
  d.changed = false;
  alarmSound();
  waitAnyKey();
  return true;
}

// A typed character: the placement is checked first for a new block.
void typeCharacter(Dialog& d, uint8_t ch) {
  shortBeep();
  restartRuns(programEngine());
  if (placementRefused(d)) return;
  d.isTyped = true;
  d.typed.push_back(char(ch));
}

}  // namespace trox
