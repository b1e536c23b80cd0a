// Delays, time of day and date from the backend's local milliseconds.
#include "platform/clock.h"

#include "platform/backend.h"
#include "platform/screen.h"

namespace trox {

namespace {

constexpr uint64_t msPerDay = 86400000ull;

}  // namespace

void delayMs(uint32_t ms) {
  Backend& b = backend();
  b.present(currentScreen());
  b.sleepMs(ms);
}

TimeOfDay timeOfDayFromMs(uint64_t localMs) {
  uint64_t ms = localMs % msPerDay;
  TimeOfDay t;
  t.hour = uint8_t(ms / 3600000);
  t.minute = uint8_t(ms / 60000 % 60);
  t.second = uint8_t(ms / 1000 % 60);
  t.hundredths = uint8_t(ms / 10 % 100);
  return t;
}

// Days to civil date by the era method (400-year cycles of 146097 days, years from March).
Date dateFromMs(uint64_t localMs) {
  int64_t days = int64_t(localMs / msPerDay);
  Date d;
  d.dayOfWeek = uint8_t((days + 4) % 7);  // 1970-01-01 was a Thursday
  int64_t z = days + 719468;
  int64_t era = z / 146097;
  int64_t dayOfEra = z - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  d.day = uint8_t(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  d.month = uint8_t(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  d.year = uint16_t(yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

TimeOfDay timeOfDay() { return timeOfDayFromMs(backend().nowMs()); }

uint32_t timeHundredths() { return uint32_t(backend().nowMs() % msPerDay / 10); }

Date today() { return dateFromMs(backend().nowMs()); }

}  // namespace trox
