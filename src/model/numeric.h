// Small numeric routines shared by the block equations, the integration
// methods, the optimisation and the frequency analysis. Reals are stored as
// 32-bit floats; intermediates may be wider and are rounded when stored.
#pragma once

#include <cstdint>

namespace trox {

struct Complex {
  float re = 0;
  float im = 0;
};

Complex makeComplex(float re, float im);
Complex addComplex(Complex a, Complex b);
Complex mulComplex(Complex a, Complex b);
// z to the power n by repeated multiplication; (1, 0) for n = 0, z for n < 0.
Complex powComplex(Complex z, int16_t n);

// Decimal logarithm of x > 0.
float log10(float x);
// q - trunc(q) with q = a / b rounded to 32 bits: takes the sign of the quotient.
float fracOfQuotient(float a, float b);
// |a| with the sign of b, and 0 when b is 0.
float signOf(float a, float b);
// The smaller / larger of two; the first argument on a tie.
float minOf(float a, float b);
float maxOf(float a, float b);

// Rounds a wide intermediate to the stored 32-bit real.
inline float toStored(double value) { return static_cast<float>(value); }

// 1.0E37 stands for an infinite value: quotients by zero, an unreached goal.
constexpr float infiniteValue = 1.0e37f;

// The smallest and largest of a set of values.
struct ValueRange {
  float min = 0;
  float max = 0;
};

}  // namespace trox
