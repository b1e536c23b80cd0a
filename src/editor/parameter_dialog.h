// The dialog state and the shared parts of the parameter entry's two forms. Places are absolute
// columns and rows of the text screen; the console window is set to the whole screen for each
// write, so nothing depends on where the dialogue window of the text screen switch left the
// cursor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/coefficient_table.h"
#include "editor/entry_rules.h"
#include "ui/block_library.h"

namespace trox {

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

// The library's text of a description line as the text screen shows it.
std::string libraryText(const std::string& glyphs);
// Writes text at (col, row), cut before the last column so that it never wraps or scrolls.
void putText(int col, int row, const std::string& text, uint8_t fg, uint8_t bg);
// Fills the cells from (x1, y1) to (x2, y2) with blanks on bg.
void clearCells(int x1, int y1, int x2, int y2, uint8_t bg);
// text cut or blank-padded to width.
std::string fitted(std::string text, std::size_t width);
// Reads one key as the entry sees it; ch is its character.
EntryKey readEntryKey(uint8_t& ch);
// The block's description lines, and the key hints of the form.
void writeDescription(const Dialog& d);
void writeKeyHints(const Dialog& d);
// The message box of the checks: three lines (record 0 a blank line) and the key prompt.
void messageBox(const int16_t records[3]);
// The box of a typed text that is not a number.
void notANumberBox(Dialog& d);
// Placement of a new block at the end of the pen line: a source block cannot end a line and
// blocks go on horizontal lines only. True when refused (the dialog then ends).
bool placementRefused(Dialog& d);
// A typed character: the placement is checked first for a new block.
void typeCharacter(Dialog& d, uint8_t ch);

enum class ListResult { accepted, cancelled };
// The list form of d.count values; accepted leaves them in d.values.
ListResult listForm(Dialog& d);
// Types 1 and 52: the sizes, then the coefficient table; d.changed when params was replaced.
void twoStageEntry(Dialog& d, std::vector<float>& params);

}  // namespace trox
