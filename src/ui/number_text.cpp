// Number text: eight correctly rounded significant digits, rounded once more
// to what the text shows, laid out in one of three forms and fitted to 12.
//
// The digits d0..d7 and the exponent e come from a correctly rounded
// scientific conversion of the exact value. One is added at d5 when
// d6 >= 5 (half-up to six significant digits) and carried leftwards; a carry
// out of d0 gives 1000000 and e + 1. The fixed layout for e = 6 shows seven
// digits, so there the rounding moves one place right (d6 on d7): adding at d5
// while showing d6 unrounded would print 1234567 as 1234577.
//   |e| > 6:      sign d0 . d1..d5 E sign two-digit |e|
//   -6 <= e < 0:  sign 0 . (|e| - 1 zeros) d0..d5
//   0 <= e <= 6:  sign d0..de . d(e+1)..d5   (seven digits and no fraction for e = 6)
// Then "0" is appended up to 12 characters, or the text is cut to 12: small
// numbers lose their last digits by the cut, not by rounding.
#include "ui/number_text.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace trox {
namespace {

constexpr int textLength = 12;
constexpr int digitCount = 8;

std::string specialText(float x) {
  std::string text = std::isnan(x) ? " NAN" : (x < 0 ? "-INF" : " INF");
  text.resize(textLength, ' ');
  return text;
}

// Adds one at digit `place`, carries leftwards and clears the digits after it;
// true when the carry ran out of d0 (then the digits are 10000000).
bool roundUpAt(char* digits, int place) {
  for (int i = place + 1; i < digitCount; ++i) digits[i] = '0';
  for (int i = place; i >= 0; --i) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits[0] = '1';
  return true;
}

}  // namespace

std::string formatNumber(float x) {
  if (x == 0) return " 0.0";
  if (!std::isfinite(x)) return specialText(x);

  // "d.ddddddde+XX": the float widened to double keeps its exact value, so the
  // digits are those of the float itself.
  char buffer[32];
  const std::to_chars_result converted =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(x)),
                    std::chars_format::scientific, digitCount - 1);
  char digits[digitCount];
  digits[0] = buffer[0];
  for (int i = 1; i < digitCount; ++i) digits[i] = buffer[i + 1];
  const char* exponent = buffer + digitCount + 2;  // the exponent after "e"
  if (*exponent == '+') ++exponent;
  int e = 0;
  std::from_chars(exponent, converted.ptr, e);

  const int lastShown = e == 6 ? 6 : 5;
  if (digits[lastShown + 1] >= '5' && roundUpAt(digits, lastShown)) ++e;

  std::string text(1, x < 0 ? '-' : ' ');
  if (e > 6 || e < -6) {
    text += digits[0];
    text += '.';
    text.append(digits + 1, 5);
    text += e < 0 ? "E-" : "E+";
    const int magnitude = std::abs(e);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (e < 0) {
    text += "0.";
    text.append(-e - 1, '0');
    text.append(digits, 6);
  } else {
    text.append(digits, e + 1);
    text += '.';
    if (e < 5) text.append(digits + e + 1, 5 - e);
  }
  text.resize(textLength, '0');
  return text;
}

std::string compactNumber(float x, int width) {
  const std::string full = formatNumber(x);
  const size_t size = size_t(width);
  if (full.size() <= size || !std::isfinite(x)) return full.substr(0, size);
  const size_t point = full.find('.');
  if (full.find('E') == std::string::npos && point != std::string::npos && point <= size) {
    int significant = 0;
    for (size_t i = 0; i < size; ++i) {
      if (std::isdigit(static_cast<unsigned char>(full[i])) && (significant > 0 || full[i] != '0'))
        ++significant;
    }
    if (significant >= (width >= 6 ? 2 : 1)) return full.substr(0, size);
  }
  const std::string sign = x < 0 ? "-" : " ";
  char text[32];
  // " d.ddE+XX" takes seven characters besides its decimals.
  if (width - 7 >= 1) {
    std::snprintf(text, sizeof text, "%.*E", width - 7, std::fabs(double(x)));
    const std::string exponentForm = sign + text;
    if (exponentForm.size() <= size) return exponentForm;
  }
  std::snprintf(text, sizeof text, "%.0E", std::fabs(double(x)));
  std::string shortest =
      (x < 0 ? "-" : "") + std::string(1, text[0]) + "E" + std::to_string(std::atoi(text + 2));
  if (shortest.size() > size) return {};
  return std::string(size - shortest.size(), ' ') + shortest;
}

bool parseTypedNumber(std::string text, float& value) {
  if (!text.empty() && text.front() == '.') text.insert(text.begin(), '0');
  if (!text.empty() && text.back() == '.') text.push_back('0');
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (!digits()) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  if (i != text.size()) return false;
  const double converted = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(converted) || std::fabs(converted) > double(FLT_MAX)) return false;
  value = float(converted);
  return true;
}

}  // namespace trox
