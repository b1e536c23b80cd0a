// Complex arithmetic, sign transfer and the other shared helpers.
#include "model/numeric.h"

#include <cmath>

namespace trox {

Complex makeComplex(float re, float im) { return Complex{re, im}; }

Complex addComplex(Complex a, Complex b) { return Complex{a.re + b.re, a.im + b.im}; }

Complex mulComplex(Complex a, Complex b) {
  return Complex{toStored(double(a.re) * b.re - double(a.im) * b.im),
                 toStored(double(a.im) * b.re + double(a.re) * b.im)};
}

Complex powComplex(Complex z, int16_t n) {
  if (n == 0) return Complex{1, 0};
  Complex w = z;
  for (int i = 1; i < n; ++i) w = mulComplex(z, w);
  return w;
}

float log10(float x) { return toStored(std::log(double(x)) / std::log(10.0)); }

float fracOfQuotient(float a, float b) {
  // trunc equals the 32-bit integer cut wherever that exists; beyond it a
  // 32-bit real is integral anyway, so the fraction is 0 there as well.
  const float q = a / b;
  return q - std::trunc(q);
}

float signOf(float a, float b) {
  if (b > 0) return std::fabs(a);
  if (b < 0) return -std::fabs(a);
  return 0;
}

float minOf(float a, float b) { return a > b ? b : a; }

float maxOf(float a, float b) { return a < b ? b : a; }

}  // namespace trox
