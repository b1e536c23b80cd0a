// Key codes and the checks of the parameter entry.
#include "editor/entry_rules.h"

#include <cmath>
#include <cstring>

#include "platform/bios_keys.h"

namespace trox {

EntryKey entryKeyOf(uint8_t ch, uint8_t scan) {
  if (ch == 0) {
    switch (scan) {
      case biosKey("Up").scan:
        return entryUp;
      case biosKey("Down").scan:
        return entryDown;
      case biosKey("Left").scan:
        return entryLeft;
      case biosKey("Right").scan:
        return entryRight;
      case biosKey("Del").scan:
        return entryDel;
      case biosKey("F10").scan:
        return entryF10;
      default:
        return entryOther;
    }
  }
  switch (ch) {
    case biosKey("Enter").ch:
      return entryEnter;
    case biosKey("Backspace").ch:
    case 127:
      return entryBackspace;
    case biosKey("Esc").ch:
      return entryEsc;
    default:
      break;
  }
  if (std::strchr("+-.0123456789eE", ch) != nullptr) return entryTyped;
  return entryOther;
}

// Halves round away from zero: 0.5 becomes 1 and 0.4 becomes 0, so for type 1 a second value of
// 0.5 passes the lower limit and 0.4 does not.
int roundedValue(float v) { return int(std::lround(double(v))); }

// The four places in failed are enough: type 1 has the most checks, and its second value cannot be
// below 1 and above 20 at once, so it fails at most three. Entries from the returned count on are
// left untouched.
int checkEntryValues(int type, const float values[3], EntryCheck failed[4]) {
  int count = 0;
  auto fail = [&](int16_t r1, int16_t r2, int16_t r3, int16_t field) {
    failed[count].records[0] = r1;
    failed[count].records[1] = r2;
    failed[count].records[2] = r3;
    failed[count].field = field;
    ++count;
  };
  const float v1 = values[0], v2 = values[1], v3 = values[2];
  switch (type) {
    case 1:
      // The checks do not exclude each other. Values 3 and 0 fail twice, once for the second value
      // below 1 and once for the first above the second.
      if (roundedValue(v2) < 1) fail(22, 23, 24, 2);
      if (roundedValue(v2) > 20) fail(0, 25, 26, 2);
      if (roundedValue(v1) < 0) fail(22, 27, 28, 1);
      if (roundedValue(v1) > roundedValue(v2)) fail(22, 29, 30, 1);
      break;
    case 52:
      if (roundedValue(v1) < 1 || roundedValue(v1) > maxTablePoints)
        fail(0, tablePointsRecord, 0, 1);
      break;
    case 3:
    case 4:
    case 6:
    case 8:
    case 9:
    case 12:
      // Compared without rounding, so a small value such as 0.001 is accepted and only zero itself
      // fails.
      if (v2 == 0) fail(0, 31, 0, 2);
      break;
    case 5:
      if (v3 == 0) fail(0, 32, 0, 3);
      break;
    case 7:
      if (v2 == 0) fail(0, 31, 0, 2);
      if (v3 == 0) fail(0, 32, 0, 3);
      break;
    case 10:
      if (v3 == 0) fail(0, 31, 0, 3);
      break;
    default:
      break;
  }
  return count;
}

}  // namespace trox
