// The 12-character text in which the system shows every real number.
#pragma once

#include <string>

namespace trox {

// Text of x: exactly 12 characters, or " 0.0" for zero and negative zero.
// Infinities and NaN give " INF", "-INF" or " NAN" padded with blanks to 12.
std::string formatNumber(float x);

}  // namespace trox
