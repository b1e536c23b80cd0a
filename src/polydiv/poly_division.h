// The division of polynomial A by polynomial B into a series: the operands,
// the working table of remainders and the steps that fill it.
#pragma once

#include <cstdint>

namespace trox {

constexpr int maxTerms = 5;        // N must stay below 6
constexpr int maxIterations = 80;  // rows of the working table

// Arrays are indexed from 1 as the listing counts them; element 0 is unused.
struct PolyDivision {
  int16_t n = 0;     // terms of each polynomial, width of every row
  int16_t degA = 0;  // highest powers as typed; they only label the series
  int16_t degB = 0;
  double b[maxTerms + 2] = {};  // b[1] belongs to the highest power
  // Row 1 is A, row k the remainder after k - 1 steps, shifted so that the
  // next quotient coefficient comes first.
  double c[maxIterations + 1][maxTerms + 2] = {};
  int16_t k = 0;  // iterations: rows computed and reported
};

extern PolyDivision polyDivision;

// Everything zero, as at program start.
void resetPolyDivision();

// Divides A (row 1) and B by b[1] unless b[1] is exactly 1; b[1] becomes 1 last.
// The caller has refused b[1] = 0.
void normaliseByLeadingB();

// Fills rows 2..k (k <= maxIterations) by synthetic division with the normalised B.
void developSeries();

// Power of the quotient coefficient c[row][1]: degA - degB - row + 1.
int rowPower(int row);

}  // namespace trox
