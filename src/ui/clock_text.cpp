// clockText: hh:mm:ss.cc.
#include "ui/clock_text.h"

#include <cstdio>

namespace trox {

std::string clockText(int32_t hundredths) {
  const int32_t hh = hundredths / 360000;
  const int32_t mm = (hundredths / 6000) % 60;
  const int32_t ss = (hundredths / 100) % 60;
  const int32_t cc = hundredths % 100;
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", int(hh), int(mm), int(ss), int(cc));
  return text;
}

}  // namespace trox
