/*
 * Checks the conversion between UTF-8 and code page 866 in both directions, for whole strings and
 * for one character at a time.
 */
#include "platform/cp866.h"

#include <gtest/gtest.h>

namespace trox {
namespace {

TEST(Cp866, Utf8RoundTripOfRussianAndFrames) {
  struct Case {
    const char* utf8;
    const char* cp866;
  } cases[] = {
      {"Abc 1.5", "Abc 1.5"},       {"Помощь", "\x8F\xAE\xAC\xAE\xE9\xEC"},
      {"ЁёЯя", "\xF0\xF1\x9F\xEF"}, {"╔═╗║╚╝", "\xC9\xCD\xBB\xBA\xC8\xBC"},
      {"→←↑↓", "\x1A\x1B\x18\x19"},
  };
  for (const Case& c : cases) {
    std::string cp866;
    ASSERT_TRUE(utf8ToCp866(c.utf8, cp866)) << c.utf8;
    EXPECT_EQ(cp866, c.cp866) << c.utf8;
    EXPECT_EQ(cp866ToUtf8(cp866), c.utf8) << c.utf8;
  }
}

TEST(Cp866, EveryByteMapsBackToItself) {
  // Passes only if no two of these bytes share a Unicode character.
  for (int ch = 1; ch < 256; ++ch) EXPECT_EQ(unicodeToCp866(cp866ToUnicode(uint8_t(ch))), ch) << ch;
}

TEST(Cp866, RefusesBadUtf8AndMissingCharacters) {
  // A cut-off sequence, a lead byte without its continuation, and two valid characters that the
  // code page lacks.
  for (const char* bad : {"\xC3", "\xD0\x28", "é", "😀"}) {
    std::string out;
    EXPECT_FALSE(utf8ToCp866(bad, out)) << bad;
  }
}

TEST(Cp866, NextCharacterConvertsOneAndMovesPastIt) {
  struct Case {
    const char* utf8;
    int ch;
    size_t next;
  } cases[] = {
      {"Жx", 0x86, 2},  {"a", 'a', 1},   {"😀a", -1, 4},       {"éa", -1, 2},
      {"\x80" "a", -1, 1}, {"\xD0", -1, 1}, {"\xE2\x95", -1, 2},
  };
  // A refused character returns -1 but still moves i, so a loop over bad text makes progress: 4
  // bytes for the emoji, 1 for a stray byte.
  for (const Case& c : cases) {
    size_t i = 0;
    EXPECT_EQ(nextUtf8ToCp866(c.utf8, i), c.ch) << c.utf8;
    EXPECT_EQ(i, c.next) << c.utf8;
  }
}

}  // namespace
}  // namespace trox
