// Small text helpers of the result screens.
#include "results/text_fields.h"

#include <cstdio>

namespace trox {

std::string rightAligned(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

}  // namespace trox
