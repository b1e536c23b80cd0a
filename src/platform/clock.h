// The clock: delays, the time of day in hundredths and the date, all read from the backend's
// milliseconds (virtual in the headless backend, so delays take no real time there).
#pragma once

#include <cstdint>

namespace trox {

struct TimeOfDay {
  uint8_t hour = 0, minute = 0, second = 0, hundredths = 0;
};
struct Date {
  uint16_t year = 1970;
  uint8_t month = 1, day = 1;
  uint8_t dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
};

// Waits ms milliseconds; keeps the window responsive meanwhile.
void delayMs(uint32_t ms);
TimeOfDay timeOfDay();
// Hundredths of a second since midnight.
uint32_t timeHundredths();
Date today();

// The arithmetic behind timeOfDay() and today(), from local milliseconds since 1970-01-01.
TimeOfDay timeOfDayFromMs(uint64_t localMs);
Date dateFromMs(uint64_t localMs);

}  // namespace trox
