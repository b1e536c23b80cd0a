#include "ui/clock_text.h"

#include <gtest/gtest.h>

namespace trox {
namespace {

TEST(ClockText, HoursMinutesSecondsHundredths) {
  struct Case {
    int32_t hundredths;
    const char* text;
  } cases[] = {
      {372345, "01:02:03.45"}, {0, "00:00:00.00"},         {8639999, "23:59:59.99"},
      {6000, "00:01:00.00"},   {36000000, "100:00:00.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(clockText(c.hundredths), c.text) << c.hundredths;
}

}  // namespace
}  // namespace trox
