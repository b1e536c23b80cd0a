// The cell moves of the coefficient table of the two-stage entry: type 1 has the gain K
// (column 0) and the columns b (rows 0..m), a (rows 0..n) and Y (rows 1..n); type 52 the
// columns x and y (rows 1..points).
#pragma once

#include <cstdint>

#include "editor/entry_rules.h"

namespace trox {

struct TableCell {
  int column = 0;  // 0 the gain K (type 1), 1 to 3 the columns
  int row = 0;
};

struct TableShape {
  int type = 1;  // 1 or 52
  int m = 0;     // type 1: numerator degree; type 52: number of points
  int n = 0;     // type 1: denominator degree; type 52: number of points

  int columns() const { return type == 1 ? 3 : 2; }
  int firstRow(int column) const { return type == 1 && column != 3 ? 0 : 1; }
  int lastRow(int column) const { return column == 1 ? m : n; }
};

// The first current cell: K for type 1, x1 for type 52.
TableCell firstCell(const TableShape& shape);
// The cell a move key (Up, Down, Left, Right) leads to.
TableCell moveCell(const TableShape& shape, TableCell cell, EntryKey key);

}  // namespace trox
