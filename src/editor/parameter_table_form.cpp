// The two-stage entry of types 1 and 52: the sizes in the list form, then the coefficient
// table.
#include <algorithm>
#include <string>

#include "editor/coefficient_table.h"
#include "editor/entry_rules.h"
#include "editor/parameter_dialog.h"
#include "platform/console.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/number_text.h"
#include "ui/sounds.h"

namespace trox {
namespace {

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
  clearCells(2, 2, 79, 23, blue);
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

}  // namespace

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

}  // namespace trox
