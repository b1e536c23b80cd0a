// The rules of the parameter entry that stand apart from the screen: its key codes and the
// checks of the list form (typed numbers are read by parseTypedNumber, ui/number_text.h).
#pragma once

#include <cstdint>

namespace trox {

// The keys of the parameter entry, read by its own key reader.
enum EntryKey : uint8_t {
  entryUp = 0,
  entryDown = 1,
  entryLeft = 2,
  entryRight = 3,
  entryEnter = 4,
  entryBackspace = 5,
  entryEsc = 6,
  entryDel = 7,
  entryF10 = 8,
  entryTyped = 9,  // one of "+-.0123456789eE"
  entryOther = 10,
};

// The entry key of a BIOS key: a character, or 0 and the scan code of an extended key.
EntryKey entryKeyOf(uint8_t ch, uint8_t scan);

// A failed check of the list form: three message records (0 = a blank line) and the field
// that becomes current.
struct EntryCheck {
  int16_t records[3] = {0, 0, 0};
  int16_t field = 0;
};

// Most points a table block (type 52) takes: the table shows 20 rows.
constexpr int maxTablePoints = 20;
// The records of the message that the points of a table block must be 1 to maxTablePoints.
constexpr int16_t tablePointsRecord = 1101;

// The checks of the list form on values 1 to 3 of a type (for types 1 and 52 the sizes of the
// first stage); every failing check in table order. Returns how many failed.
int checkEntryValues(int type, const float values[3], EntryCheck failed[4]);

// The value as the list form shows it for the sizes of types 1 and 52: rounded to an integer.
int roundedValue(float v);

}  // namespace trox
