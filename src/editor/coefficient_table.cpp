// Cell moves of the coefficient table.
#include "editor/coefficient_table.h"

namespace trox {
namespace {

// Entering a column keeps the row where the column has it.
TableCell enter(const TableShape& s, int column, int row) {
  // Both ends are needed because the columns differ in length and start. For type 1 with m = 2 and
  // n = 3, row 3 of a becomes row 2 in b, and row 0 of a becomes row 1 in Y.
  if (row > s.lastRow(column)) row = s.lastRow(column);
  if (row < s.firstRow(column)) row = s.firstRow(column);
  return {column, row};
}

}  // namespace

TableCell firstCell(const TableShape& shape) {
  return shape.type == 1 ? TableCell{0, 0} : TableCell{1, 1};
}

TableCell moveCell(const TableShape& s, TableCell c, EntryKey key) {
  const bool gain = s.type == 1 && c.column == 0;
  switch (key) {
    case entryUp:
      // The gain and column 1 form one vertical ring: with m = 2, Down runs K, b0, b1, b2 and back
      // to K, and Up runs the other way. The other columns wrap within themselves.
      if (gain) return {1, s.m};
      if (c.row > s.firstRow(c.column)) return {c.column, c.row - 1};
      if (s.type == 1 && c.column == 1) return {0, 0};
      return {c.column, s.lastRow(c.column)};
    case entryDown:
      if (gain) return {1, 0};
      if (c.row < s.lastRow(c.column)) return {c.column, c.row + 1};
      if (s.type == 1 && c.column == 1) return {0, 0};
      return {c.column, s.firstRow(c.column)};
    case entryRight:
      if (gain) return c;
      // Right from the last column goes to column 1 and so passes over the gain.
      return enter(s, c.column == s.columns() ? 1 : c.column + 1, c.row);
    case entryLeft:
      if (gain) return c;
      // For type 1, Left from b is the sideways way to the gain; for type 52 it wraps to y in the
      // same row.
      if (c.column == 1) return s.type == 1 ? TableCell{0, 0} : enter(s, s.columns(), c.row);
      return enter(s, c.column - 1, c.row);
    default:
      return c;
  }
}

}  // namespace trox
