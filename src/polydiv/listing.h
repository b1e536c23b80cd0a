// The number formats of the listings and the text of the file "polinom.dat".
//
// The file carries its one Cyrillic line in CP866, the code page of all of the
// system's texts: files hold texts as stored, and only the screen is recoded
// (here to the UTF-8 of the user's terminal). Lines end with a line feed.
#pragma once

#include <string>

namespace trox {

// A real right-aligned in 10 characters with 6 decimals (wider values take
// the room they need); a zero of either sign is written as 0.000000.
std::string realText(double x);

// realText followed by four blanks: one element of a listed row.
std::string realField(double x);

// A power right-aligned in 3 characters.
std::string powerText(int power);

// label, then the elements 1..n of values (1-based) as fields; no line end.
std::string operandLine(const char* label, const double* values, int n);

// A blank, the power of row `row`, three blanks and the row's n elements; no line end.
std::string rowLine(int row);

// The whole file "polinom.dat" for the current division.
std::string polinomFileText();

}  // namespace trox
