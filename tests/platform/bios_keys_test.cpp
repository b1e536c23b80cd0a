#include "platform/bios_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trox {
namespace {

struct NamedKey {
  std::string name;
  BiosKey key;
};

// Every name the table gives: each row's, and its Shift- and Alt- names where it has codes.
std::vector<NamedKey> allNamedKeys() {
  std::vector<NamedKey> all;
  for (const BiosKeyRow& row : biosKeys) {
    const std::string name(row.name);
    all.push_back({name, biosKeyOf(row, KeyShift::none)});
    if (row.shiftScan != 0) all.push_back({"Shift-" + name, biosKeyOf(row, KeyShift::shift)});
    if (row.altScan != 0) all.push_back({"Alt-" + name, biosKeyOf(row, KeyShift::alt)});
  }
  return all;
}

TEST(BiosKeys, EveryNameRoundTripsToTheOnlyKeyOfItsCode) {
  const std::vector<NamedKey> all = allNamedKeys();
  for (const NamedKey& named : all) {
    BiosKey key;
    ASSERT_TRUE(findBiosKey(named.name, key)) << named.name;
    EXPECT_EQ(key.ch, named.key.ch) << named.name;
    EXPECT_EQ(key.scan, named.key.scan) << named.name;
    // What the program reads of a key: the character, or for character 0 the scan code.
    int sameCode = 0;
    for (const NamedKey& other : all)
      if (other.key.ch == key.ch && (key.ch != 0 || other.key.scan == key.scan)) ++sameCode;
    EXPECT_EQ(sameCode, 1) << named.name << " shares its code with another key";
  }
}

TEST(BiosKeys, CodesAreTheBiosOnes) {
  struct Case {
    const char* name;
    uint8_t ch, scan;
  };
  const Case cases[] = {
      {"Home", 0, 71}, {"Up", 0, 72},     {"PgUp", 0, 73},      {"Left", 0, 75}, {"Right", 0, 77},
      {"End", 0, 79},  {"Down", 0, 80},   {"PgDn", 0, 81},      {"Ins", 0, 82},  {"Del", 0, 83},
      {"Esc", 27, 1},  {"Enter", 13, 28}, {"Backspace", 8, 14}, {"Tab", 9, 15},
  };
  for (const Case& c : cases) {
    BiosKey key;
    ASSERT_TRUE(findBiosKey(c.name, key)) << c.name;
    EXPECT_EQ(key.ch, c.ch) << c.name;
    EXPECT_EQ(key.scan, c.scan) << c.name;
  }
  // F1..F10 plain, with Shift and with Alt.
  for (int i = 0; i < 10; ++i) {
    const BiosKeyRow& row = biosKeys[i];
    EXPECT_EQ(row.name, "F" + std::to_string(i + 1));
    EXPECT_EQ(row.scan, 59 + i) << row.name;
    EXPECT_EQ(row.shiftScan, 84 + i) << row.name;
    EXPECT_EQ(row.altScan, 104 + i) << row.name;
  }
}

TEST(BiosKeys, OtherNamesAreNoKeys) {
  for (const char* name :
       {"", "f1", "F11", "F0", "Alt-", "Alt-Up", "Shift-Esc", "Shift-Alt-F1", "Ctrl-F1", " F1"}) {
    BiosKey key;
    EXPECT_FALSE(findBiosKey(name, key)) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace trox
