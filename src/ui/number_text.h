// The 12-character text in which the system shows every real number, and the reading of a
// number typed into a dialogue field.
#pragma once

#include <string>

namespace trox {

// Text of x: exactly 12 characters, or " 0.0" for zero and negative zero.
// Infinities and NaN give " INF", "-INF" or " NAN" padded with blanks to 12.
std::string formatNumber(float x);

// The number text of x in at most width (>= 4) characters, for labels in a narrow area: the
// number text itself when it fits; else its first width characters when they keep the whole
// integer part and a significant digit (two from a width of 6); else the exponent form with as
// many digits as fit (" 1.23E+07" in 9), down to a digit and its power of ten (" 1E4", "5E-3",
// padded to width); empty when even that does not fit.
std::string compactNumber(float x, int width);

// A typed field text as a real: "0" is put in front of a leading "." and after a trailing one;
// then optional sign, digits, optional point and digits, optional exponent (E or e, optional
// sign, digits), nothing else. False, value untouched, when it is no number or no float.
bool parseTypedNumber(std::string text, float& value);

}  // namespace trox
