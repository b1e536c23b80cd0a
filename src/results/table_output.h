// Result tables as text: one line per recorded time point, to the printer page by page with a
// dated heading, or into a text file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace trox {

constexpr int printedRowsPerPage = 52;

// Table line of row i without its two leading blanks: the time and the values of the first n
// blocks, each a 12-character number text, cut at 80 characters.
std::string tableRow(int i, int n, const int16_t* blocks);
// "        t", then per column twelve blanks and its number, then one blank.
std::string tableHeader(int n);
// The whole text file: header, a line of one blank, every row, a form feed at the end.
std::string tableFileText(int n, const int16_t* blocks);
// Number of printed pages of a table of `rows` rows.
int printedPageCount(int rows);
// Printed page `page` (from 1) holding the rows from firstRow: the recoded dated heading,
// three blank lines, the header, a blank line, up to 52 rows, a form feed. CR LF line ends.
std::string printedPage(int page, int firstRow, int n, const int16_t* blocks, const Date& date);

// Asks where the table goes (printer or a named file) and sends it; on the text screen.
void tableOutput(int n, const int16_t* blocks);

}  // namespace trox
