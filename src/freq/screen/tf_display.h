// The display of a transfer function (name=?): the numerator and the denominator as sums of
// terms in ascending powers of S, in the right part of the frequency screen's lower area.
#pragma once

#include <string>
#include <vector>

#include "freq/transfer_function.h"

namespace trox {

// The number text of a coefficient with its trailing "0" characters removed, unless it has
// an exponent ("E"): " 2." for 2, "-0.5" for -0.5.
std::string coefficientText(float c);

// One term: its text in the 8 x 8 characters and, for powers from 2, the exponent written
// after it in the small stroked font. Power 0 is the coefficient alone; a higher power gets a
// blank before a negative coefficient, " +" before any other, and "*S".
struct TermText {
  std::string text;
  int exponent = 0;  // 0: none
  int widthPixels() const;
};
TermText termText(float c, int power);

// A piece of the display: the text at (x, line), line 0 the first.
struct ShownPiece {
  int line = 0;
  int x = 0;
  std::string text;  // CP866
  int exponent = 0;
};

constexpr int shownLeft = 161;
// The pieces of the display of w on a screen whose right edge is maxX: the numerator's
// heading and terms, then on a new line the denominator's; a term that would reach beyond
// maxX - 16 starts a new line at the left edge.
std::vector<ShownPiece> layoutTransferFunction(const TransferFunction& w, int maxX);

// Clears the right part of the lower area and shows w there, moving the lines up when they
// run past the bottom.
void showTransferFunction(const TransferFunction& w);

}  // namespace trox
