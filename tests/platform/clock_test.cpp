/*
 * Checks the virtual clock and the conversion of milliseconds since 1970 into a date and a time of
 * day.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform_test_support.h"

namespace trox {
namespace {

TEST(Clock, DelayAdvancesTheVirtualClockAtOnce) {
  resetPlatformForTest();
  uint32_t before = timeHundredths();
  // 1230 ms are 123 hundredths, read back below as second 1 and hundredth 23.
  delayMs(1230);
  EXPECT_EQ(timeHundredths() - before, 123u);
  TimeOfDay t = timeOfDay();
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.second, 1);
  EXPECT_EQ(t.hundredths, 23);
}

TEST(Clock, CivilDateAndDayOfWeek) {
  struct Case {
    int64_t days;
    uint16_t year;
    uint8_t month, day, dayOfWeek;
  } cases[] = {
      {0, 1970, 1, 1, 4},     {59, 1970, 3, 1, 0},   {11016, 2000, 2, 29, 2},
      {11017, 2000, 3, 1, 3}, {8825, 1994, 3, 1, 2}, {20809, 2026, 12, 22, 2},
  };
  for (const Case& c : cases) {
    // The 23 added hours must not change the date. Day of week 0 is Sunday, so day 0, a Thursday,
    // gives 4.
    Date d = dateFromMs(uint64_t(c.days) * 86400000ull + 3600000ull * 23);
    EXPECT_EQ(d.year, c.year) << "day " << c.days;
    EXPECT_EQ(d.month, c.month) << "day " << c.days;
    EXPECT_EQ(d.day, c.day) << "day " << c.days;
    EXPECT_EQ(d.dayOfWeek, c.dayOfWeek) << "day " << c.days;
  }
}

TEST(Clock, TimeOfDayWrapsAtMidnight) {
  // The last millisecond of a day: 999 ms are cut down to 99 hundredths, not rounded up.
  TimeOfDay t = timeOfDayFromMs(86400000ull * 3 + 86399999ull);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 59);
  EXPECT_EQ(t.hundredths, 99);
  EXPECT_EQ(timeOfDayFromMs(86400000ull * 4).hour, 0);
}

}  // namespace
}  // namespace trox
