// The parameter entry. Places are absolute columns and rows of the text screen; the console
// window is set to the whole screen for each write, so nothing depends on where the dialogue
// window of the text screen switch left the cursor.
#include "editor/parameter_entry.h"

#include <algorithm>
#include <string>

#include "editor/coefficient_table.h"
#include "editor/entry_rules.h"
#include "editor/pen.h"
#include "model/block_library.h"
#include "model/catalogue.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "sim/run.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/number_text.h"
#include "ui/recoding.h"
#include "ui/sounds.h"
#include "ui/text_windows.h"

namespace trox {
namespace {

constexpr uint8_t white = 15, yellow = 14, blue = 1, red = 4, black = 0;
constexpr int tableRows = 256;

struct Dialog {
  int type = 0;
  bool existing = false;
  BlockLibraryRecord record;
  float values[libraryParamCount] = {};  // the working values of the list form
  int count = 0;
  bool changed = false, done = false, refused = false;
  int field = 1;
  std::string typed;
  bool isTyped = false;
  float gain = 1.0f;
  std::vector<float> column[4];  // 1: b or x, 2: a or y, 3: Y
  TableShape shape;
  TableCell cell;
};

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

void clearArea(int x1, int y1, int x2, int y2, uint8_t bg) {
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
  clearArea(2, 2, 79, 13, blue);
  for (int i = 0; i < libraryDescriptionLines; ++i)
    putText(2, 2 + i, fitted(libraryText(d.record.description[i]), 78), white, blue);
}

void writeKeyHints(const Dialog& d) {
  clearArea(12, 14, 69, 16, blue);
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
  clearArea(2, 2, 78, 12, blue);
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

// ----- the list form -----

std::string fieldValueText(const Dialog& d, int field) {
  const float v = d.values[field - 1];
  if (d.type == 1 || d.type == 52) {
    std::string text = std::to_string(roundedValue(v));
    return std::string(12 - std::min<std::size_t>(12, text.size()), ' ') + text;
  }
  return formatNumber(v);
}

void drawField(const Dialog& d, int field, bool current) {
  const int row = 17 + field;
  putText(21, row, fitted(libraryText(d.record.captions[field - 1]), 23), white, blue);
  putText(44, row, "=", white, blue);
  const std::string value = current && d.isTyped ? fitted(d.typed, 12) : fieldValueText(d, field);
  putText(45, row, value, current ? yellow : white, current ? black : blue);
}

// Takes over the typed text of the current field; false when it is not a number.
bool takeOverField(Dialog& d) {
  if (!d.isTyped) return true;
  float v = 0;
  if (parseTypedNumber(d.typed, v)) {
    d.values[d.field - 1] = v;
    d.typed.clear();
    d.isTyped = false;
    return true;
  }
  d.typed.clear();
  d.isTyped = false;
  notANumberBox(d);
  return false;
}

bool validate(Dialog& d) {
  EntryCheck failed[4];
  const int count = checkEntryValues(d.type, d.values, failed);
  for (int i = 0; i < count; ++i) {
    messageBox(failed[i].records);
    drawField(d, d.field, false);
    d.field = failed[i].field;
  }
  if (count == 0) return true;
  clearArea(20, 5, 62, 10, blue);
  writeDescription(d);
  return false;
}

enum class ListResult { accepted, cancelled };

ListResult listForm(Dialog& d) {
  if (d.type == 40 || d.type == 41) d.count = 0;
  if (d.count == 0) {
    for (;;) {
      uint8_t ch;
      const EntryKey key = readEntryKey(ch);
      if (key == entryEsc) {
        d.done = true;
        d.changed = false;
        return ListResult::cancelled;
      }
      if (key != entryEnter && key != entryF10) continue;
      if (placementRefused(d)) return ListResult::cancelled;
      if (d.type == 40 || d.type == 41) {
        d.count = 1;
        d.values[0] = d.type == 40 ? runningMinStart : runningMaxStart;
      }
      return ListResult::accepted;
    }
  }
  for (int f = 1; f <= d.count; ++f) drawField(d, f, false);
  d.field = 1;
  for (;;) {
    d.typed.clear();
    d.isTyped = false;
    drawField(d, d.field, true);
    for (;;) {
      uint8_t ch;
      const EntryKey key = readEntryKey(ch);
      if (key == entryUp || key == entryDown) {
        takeOverField(d);
        drawField(d, d.field, false);
        if (key == entryUp)
          d.field = d.field <= 1 ? d.count : d.field - 1;
        else
          d.field = d.field >= d.count ? 1 : d.field + 1;
        break;
      }
      if (key == entryTyped) {
        typeCharacter(d, ch);
        if (d.done) return ListResult::cancelled;
        drawField(d, d.field, true);
        continue;
      }
      if (key == entryBackspace || key == entryDel) {
        if (!d.typed.empty()) d.typed.pop_back();
        drawField(d, d.field, true);
        continue;
      }
      if (key == entryEsc) {
        d.done = true;
        d.changed = false;
        return ListResult::cancelled;
      }
      if (key == entryEnter || key == entryF10) {
        if (placementRefused(d)) return ListResult::cancelled;
        if (!takeOverField(d) || !validate(d)) break;
        return ListResult::accepted;
      }
    }
  }
}

// ----- the coefficient table -----

char columnLetter(const Dialog& d, int column) {
  if (d.type == 1) return column == 1 ? 'b' : column == 2 ? 'a' : 'Y';
  return column == 1 ? 'x' : 'y';
}

float& cellValue(Dialog& d, TableCell c) {
  return c.column == 0 ? d.gain : d.column[c.column][c.row];
}

void drawCell(Dialog& d, TableCell c, bool current) {
  int labelCol, row;
  std::string label;
  if (c.column == 0) {
    labelCol = 3;
    row = 2;
    label = "K = ";
  } else {
    labelCol = 25 * c.column - 22;
    row = c.row + 3;
    label = std::string(1, columnLetter(d, c.column)) + std::to_string(c.row) + "= ";
  }
  putText(labelCol, row, label, white, blue);
  const std::string value =
      current && d.isTyped ? fitted(d.typed, 12) : formatNumber(cellValue(d, c));
  putText(labelCol + 4, row, value, current ? yellow : white, current ? black : blue);
}

void drawTable(Dialog& d) {
  clearArea(2, 2, 79, 23, blue);
  if (d.type == 1) drawCell(d, {0, 0}, false);
  for (int column = 1; column <= d.shape.columns(); ++column)
    for (int row = d.shape.firstRow(column); row <= d.shape.lastRow(column); ++row)
      drawCell(d, {column, row}, false);
}

void takeOverCell(Dialog& d) {
  if (!d.isTyped) return;
  float v = 0;
  if (parseTypedNumber(d.typed, v))
    cellValue(d, d.cell) = v;
  else
    alarmSound();
  d.typed.clear();
  d.isTyped = false;
}

// The checks of the table on accept; true when they pass.
bool tableAccepted(Dialog& d) {
  if (d.type == 1) {
    if (d.column[2][0] != 0) return true;
    const int16_t records[3] = {34, 35, 36};
    messageBox(records);
    drawTable(d);
    d.cell = {2, 0};
    return false;
  }
  for (int i = 1; i < d.shape.m; ++i)
    if (d.column[1][i + 1] < d.column[1][i]) {
      const int16_t records[3] = {37, 38, 39};
      messageBox(records);
      drawTable(d);
      d.cell = {1, i + 1};
      return false;
    }
  return true;
}

void buildTableParams(Dialog& d, std::vector<float>& params) {
  params.clear();
  if (d.type == 1) {
    const int m = d.shape.m, n = d.shape.n;
    params.push_back(float(m));
    params.push_back(d.gain);
    for (int i = 0; i <= m; ++i) params.push_back(d.column[1][i]);
    for (int i = 0; i <= n; ++i) params.push_back(d.column[2][i]);
    for (int i = 0; i <= n; ++i) params.push_back(d.column[3][i]);
    return;
  }
  const int points = d.shape.m;
  for (int i = 1; i <= points; ++i) params.push_back(d.column[1][i]);
  for (int i = 1; i <= points; ++i) params.push_back(d.column[2][i]);
}

void tableForm(Dialog& d, std::vector<float>& params) {
  drawTable(d);
  d.cell = firstCell(d.shape);
  for (;;) {
    d.typed.clear();
    d.isTyped = false;
    drawCell(d, d.cell, true);
    for (;;) {
      uint8_t ch;
      const EntryKey key = readEntryKey(ch);
      if (key <= entryRight) {
        takeOverCell(d);
        drawCell(d, d.cell, false);
        d.cell = moveCell(d.shape, d.cell, key);
        break;
      }
      if (key == entryTyped) {
        typeCharacter(d, ch);
        if (d.done) return;
        drawCell(d, d.cell, true);
        continue;
      }
      if (key == entryBackspace || key == entryDel) {
        if (!d.typed.empty()) d.typed.pop_back();
        drawCell(d, d.cell, true);
        continue;
      }
      if (key == entryEsc) {
        d.done = true;
        d.changed = false;
        return;
      }
      if (key == entryEnter || key == entryF10) {
        takeOverCell(d);
        if (!tableAccepted(d)) break;
        buildTableParams(d, params);
        d.done = d.changed = true;
        return;
      }
    }
  }
}

void loadTable(Dialog& d, const std::vector<float>& params) {
  for (auto& column : d.column) column.assign(tableRows, 0.0f);
  const int count = int(params.size());
  if (d.type == 1) {
    if (count < 5) return;
    const int m = roundedValue(params[0]);
    const int n = (count - m - 5) / 2;
    if (m < 0 || n < 0 || m + 2 * n + 5 != count) return;
    d.values[0] = float(m);
    d.values[1] = float(n);
    d.gain = params[1];
    int k = 2;
    for (int i = 0; i <= m; ++i) d.column[1][i] = params[std::size_t(k++)];
    for (int i = 0; i <= n; ++i) d.column[2][i] = params[std::size_t(k++)];
    for (int i = 0; i <= n; ++i) d.column[3][i] = params[std::size_t(k++)];
    return;
  }
  const int points = std::min(count / 2, tableRows - 1);
  d.values[0] = float(points);
  for (int i = 1; i <= points; ++i) {
    d.column[1][i] = params[std::size_t(i - 1)];
    d.column[2][i] = params[std::size_t(count / 2 + i - 1)];
  }
}

void twoStageEntry(Dialog& d, std::vector<float>& params) {
  int oldM = -1, oldN = -1;
  for (auto& column : d.column) column.assign(tableRows, 0.0f);
  if (d.existing) {
    loadTable(d, params);
    oldM = roundedValue(d.values[0]);
    oldN = d.type == 1 ? roundedValue(d.values[1]) : oldM;
  }
  d.count = d.type == 1 ? 2 : 1;
  if (listForm(d) != ListResult::accepted) return;
  const int m = roundedValue(d.values[0]);
  const int n = d.type == 1 ? roundedValue(d.values[1]) : m;
  d.shape = TableShape{d.type, m, n};
  if (!(d.existing && m == oldM && n == oldN)) {
    d.gain = 1.0f;
    for (auto& column : d.column) std::fill(column.begin(), column.end(), 0.0f);
  }
  d.done = false;
  tableForm(d, params);
}

}  // namespace

bool parameterEntry(int type, std::vector<float>& params, bool existing) {
  Dialog d;
  d.type = type;
  d.existing = existing;
  readLibraryRecord(type, d.record);
  for (int i = 0; i < libraryParamCount; ++i) d.values[i] = d.record.defaults[i];
  const bool twoStage = type == 1 || type == 52;
  if (existing && !twoStage) {
    d.count = std::min<int>(int(params.size()), libraryParamCount);
    for (int i = 0; i < d.count; ++i) d.values[i] = params[std::size_t(i)];
  } else {
    d.count = std::min<int>(d.record.paramCount, libraryParamCount);
  }
  writeDescription(d);
  writeKeyHints(d);
  if (twoStage) {
    twoStageEntry(d, params);
    return d.changed;
  }
  if (listForm(d) != ListResult::accepted) return false;
  params.assign(d.values, d.values + d.count);
  return true;
}

}  // namespace trox
