// The division steps on the working table.
#include "polydiv/poly_division.h"

namespace trox {

PolyDivision polyDivision;

void resetPolyDivision() { polyDivision = PolyDivision{}; }

void normaliseByLeadingB() {
  PolyDivision& d = polyDivision;
  if (d.b[1] == 1) return;
  // Downwards, so that b[1] is still the divisor for every other element.
  for (int i = d.n; i >= 1; --i) {
    d.c[1][i] /= d.b[1];
    d.b[i] /= d.b[1];
  }
}

void developSeries() {
  PolyDivision& d = polyDivision;
  for (int k = 2; k <= d.k; ++k) {
    for (int i = 1; i <= d.n - 1; ++i) {
      d.c[k][i] = d.c[k - 1][i + 1] - d.b[i + 1] * d.c[k - 1][1];
    }
    // Rows are empty when n < 1: there is no last column to clear.
    if (d.n >= 1) d.c[k][d.n] = 0;
  }
}

int rowPower(int row) { return polyDivision.degA - polyDivision.degB - row + 1; }

}  // namespace trox
