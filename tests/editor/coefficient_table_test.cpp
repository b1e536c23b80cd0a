// Every cell move of the coefficient table, for a transfer function and a table block.
#include "editor/coefficient_table.h"

#include <gtest/gtest.h>

namespace trox {
namespace {

TEST(CoefficientTable, TransferFunctionCellMoves) {
  const TableShape s{1, 2, 3};  // b0..b2, a0..a3, Y1..Y3
  struct Case {
    TableCell from;
    EntryKey key;
    TableCell to;
  };
  // Column 0 has a single cell that forms one ring with column 1: up from {0, 0} lands on {1, 2},
  // and down from there comes back. Columns 2 and 3 wrap within themselves, column 3 between rows
  // 1 and 3. A sideways move takes the nearest row the target column has, so {2, 0} goes right to
  // {3, 1}, and {3, 3} wraps to {1, 2}.
  const Case cases[] = {
      {{0, 0}, entryUp, {1, 2}},    {{0, 0}, entryDown, {1, 0}},  {{0, 0}, entryLeft, {0, 0}},
      {{0, 0}, entryRight, {0, 0}}, {{1, 0}, entryUp, {0, 0}},    {{1, 1}, entryUp, {1, 0}},
      {{2, 0}, entryUp, {2, 3}},    {{3, 1}, entryUp, {3, 3}},    {{3, 2}, entryUp, {3, 1}},
      {{1, 2}, entryDown, {0, 0}},  {{2, 3}, entryDown, {2, 0}},  {{3, 3}, entryDown, {3, 1}},
      {{1, 1}, entryDown, {1, 2}},  {{2, 0}, entryRight, {3, 1}}, {{3, 3}, entryRight, {1, 2}},
      {{1, 2}, entryRight, {2, 2}}, {{1, 1}, entryLeft, {0, 0}},  {{2, 3}, entryLeft, {1, 2}},
      {{3, 2}, entryLeft, {2, 2}},
  };
  for (const Case& c : cases) {
    TableCell to = moveCell(s, c.from, c.key);
    EXPECT_EQ(to.column, c.to.column)
        << c.from.column << "," << c.from.row << " key " << int(c.key);
    EXPECT_EQ(to.row, c.to.row) << c.from.column << "," << c.from.row << " key " << int(c.key);
  }
  EXPECT_EQ(firstCell(s).column, 0);
}

TEST(CoefficientTable, TableBlockCellMoves) {
  const TableShape s{52, 4, 4};  // x1..x4, y1..y4
  struct Case {
    TableCell from;
    EntryKey key;
    TableCell to;
  };
  // With two columns, left and right both lead to the other column in the same row; up and down
  // wrap between rows 1 and 4.
  const Case cases[] = {
      {{1, 1}, entryUp, {1, 4}},    {{2, 1}, entryUp, {2, 4}},   {{1, 3}, entryUp, {1, 2}},
      {{1, 4}, entryDown, {1, 1}},  {{2, 4}, entryDown, {2, 1}}, {{1, 2}, entryRight, {2, 2}},
      {{2, 2}, entryRight, {1, 2}}, {{2, 3}, entryLeft, {1, 3}}, {{1, 3}, entryLeft, {2, 3}},
  };
  for (const Case& c : cases) {
    TableCell to = moveCell(s, c.from, c.key);
    EXPECT_EQ(to.column, c.to.column)
        << c.from.column << "," << c.from.row << " key " << int(c.key);
    EXPECT_EQ(to.row, c.to.row) << c.from.column << "," << c.from.row << " key " << int(c.key);
  }
  // Entry starts in column 1 here, since this shape does not use column 0.
  EXPECT_EQ(firstCell(s).column, 1);
  EXPECT_EQ(firstCell(s).row, 1);
}

}  // namespace
}  // namespace trox
