// The results menu (F7 of the result screen): the graph length with the memory it needs, the
// table on the screen and the table output.
#pragma once

#include <string>

namespace trox {

// The menu; ends after a shown table, on ESC, or after the graph length dialogue.
void resultsMenu();
// The graph length dialogue.
void graphLengthDialog();
// The error of a typed graph length, 0 when it is good: 5 for a text that is no integer,
// graphLengthRangeError for one below 2; above 500 gives 500.
constexpr int graphLengthRangeError = 4;
int graphLengthError(const std::string& text, int& length);
// Blocks for a table picked in the diagram; shows or sends the table at the end.
void chooseTableColumns();
// The table of the chosen columns on the text screen, or the table output (layout 7).
void showTable();
// First row of the screen table's page after a key (1-based rows, 20 a page); stays for a key
// that leaves the table.
int tablePageAfterKey(int first, int key, int rows);

}  // namespace trox
