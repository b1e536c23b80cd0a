// Listing formats shared by the screen and the file.
#include "polydiv/listing.h"

#include <cstdio>

#include "polydiv/poly_division.h"

namespace trox {
namespace {

// " степень   коэффициенты С" in CP866.
constexpr char seriesHeading[] =
    " \xE1\xE2\xA5\xAF\xA5\xAD\xEC   \xAA\xAE\xED\xE4\xE4\xA8\xE6\xA8\xA5\xAD\xE2\xEB \x91";

std::string printed(const char* format, auto value) {
  char buffer[400];  // room for the widest double in fixed point
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string realText(double x) {
  // The 48-bit real has no negative zero; keep "-0.000000" for true small negatives only.
  return printed("%10.6f", x == 0 ? 0.0 : x);
}

std::string realField(double x) { return realText(x) + "    "; }

std::string powerText(int power) { return printed("%3d", power); }

std::string operandLine(const char* label, const double* values, int n) {
  std::string line = label;
  for (int i = 1; i <= n; ++i) line += realField(values[i]);
  return line;
}

std::string rowLine(int row) {
  return " " + powerText(rowPower(row)) + "   " +
         operandLine("", polyDivision.c[row], polyDivision.n);
}

std::string polinomFileText() {
  const PolyDivision& d = polyDivision;
  std::string text = " A  \n";
  text += operandLine("", d.c[1], d.n) + " \n";
  text += " B  \n";
  text += operandLine("", d.b, d.n) + " \n";
  text += seriesHeading;
  text += '\n';
  for (int row = 1; row <= d.k; ++row) {
    text += "   " + powerText(rowPower(row)) + "      " + realText(d.c[row][1]) + '\n';
  }
  return text;
}

}  // namespace trox
