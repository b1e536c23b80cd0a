// Small text helpers of the result screens.
#include "results/text_fields.h"

#include <cstdio>

#include "platform/console.h"

namespace trox {

std::string rightAligned(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

void writeAt(int col, int row, const std::string& text) {
  gotoXY(col, row);
  writeText(text);
}

}  // namespace trox
