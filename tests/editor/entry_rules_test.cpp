// Key codes, typed numbers and the checks of the list form.
#include "editor/entry_rules.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/bios_keys.h"

namespace trox {
namespace {

TEST(EntryRules, KeysMapToEntryKeys) {
  struct Case {
    const char* name;
    BiosKey key;
    EntryKey entry;
  };
  const Case cases[] = {
      {"Up", biosKey("Up"), entryUp},
      {"Down", biosKey("Down"), entryDown},
      {"Left", biosKey("Left"), entryLeft},
      {"Right", biosKey("Right"), entryRight},
      {"Enter", biosKey("Enter"), entryEnter},
      {"Backspace", biosKey("Backspace"), entryBackspace},
      {"character 127", {127, 0}, entryBackspace},
      {"Esc", biosKey("Esc"), entryEsc},
      {"Del", biosKey("Del"), entryDel},
      {"F10", biosKey("F10"), entryF10},
      {"7", {'7', 0}, entryTyped},
      {"e", {'e', 0}, entryTyped},
      {"-", {'-', 0}, entryTyped},
      {"x", {'x', 0}, entryOther},
      {"F1", biosKey("F1"), entryOther},
      {"Up's code as a character", {biosKey("Up").scan, 0}, entryOther},
  };
  for (const Case& c : cases) EXPECT_EQ(entryKeyOf(c.key.ch, c.key.scan), c.entry) << c.name;
}

TEST(EntryRules, ChecksNameTheirRecordsAndFields) {
  struct Case {
    int type;
    float v[3];
    int failures;
    int16_t firstRecord, field;  // the middle record of the last failure and its field
  };
  // One value can fail two checks: for type 1, {1, 0.4} has n below 1 and also m above n, and the
  // later failure, record 29, is the one compared. The limits themselves pass, as 20 does for type
  // 52.
  const Case cases[] = {
      {1, {0, 0, 0}, 1, 23, 2},     {1, {0, 21, 0}, 1, 25, 2}, {1, {-1, 2, 0}, 1, 27, 1},
      {1, {3, 2, 0}, 1, 29, 1},     {1, {2, 3, 0}, 0, 0, 0},   {1, {1, 0.4f, 0}, 2, 29, 1},
      {3, {1, 0, 0}, 1, 31, 2},     {4, {1, 1, 0}, 0, 0, 0},   {5, {1, 1, 0}, 1, 32, 3},
      {7, {1, 0, 0}, 2, 32, 3},     {10, {1, 1, 0}, 1, 31, 3}, {52, {0, 0, 0}, 1, 1101, 1},
      {52, {21, 0, 0}, 1, 1101, 1}, {52, {20, 0, 0}, 0, 0, 0}, {43, {0, 0, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EntryCheck failed[4];
    const int count = checkEntryValues(c.type, c.v, failed);
    EXPECT_EQ(count, c.failures) << "type " << c.type << " v " << c.v[0] << "," << c.v[1];
    // A count of 0 would index before the array, and after a wrong count the last entry would be a
    // different failure from the one listed.
    if (count > 0 && count == c.failures) {
      EXPECT_EQ(failed[count - 1].records[1], c.firstRecord) << "type " << c.type;
      EXPECT_EQ(failed[count - 1].field, c.field) << "type " << c.type;
    }
  }
}

}  // namespace
}  // namespace trox
