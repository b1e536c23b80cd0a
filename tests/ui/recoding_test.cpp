/*
 * Checks the three tables that recode CP866 bytes, the display function that picks one of them,
 * and the way back from glyph codes. Expected values are mostly rebuilt from rules, such as a
 * letter's place in the alphabet, instead of being copied from a table. The display test changes
 * the global code page, so it must reset it before it ends.
 */
#include "ui/recoding.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace trox {
namespace {

// CP866 holds the Cyrillic alphabet in order: А..Я at 128..159, а..п at 160..175, р..я at
// 224..239.
int cyrillicByte(int letter, bool capital) {
  if (capital) return 128 + letter;
  // The small letters lie in two runs: letter 15 is at 175, but letter 16 starts again at 224.
  return letter < 16 ? 160 + letter : 224 + (letter - 16);
}

// Positions in the alphabet of the letters that have a Latin look-alike, with that letter.
struct LookAlike {
  // Counted from 0 to 31 in CP866 order, so Ё has no place here.
  int letter;
  char capital, small;  // 0: the case has no look-alike
};
constexpr LookAlike lookAlikes[] = {
    {0, 'A', 'a'},  {2, 'B', 0},    {5, 'E', 'e'},  {10, 'K', 0}, {12, 'M', 0},   {13, 'H', 0},
    {14, 'O', 'o'}, {16, 'P', 'p'}, {17, 'C', 'c'}, {18, 'T', 0}, {21, 'X', 'x'},
};

// Gives 0 both for a letter that is not listed and for a listed one without a look-alike in this
// case; the caller numbers either kind.
char lookAlike(int letter, bool capital) {
  for (const LookAlike& l : lookAlikes)
    if (l.letter == letter) return capital ? l.capital : l.small;
  return 0;
}

TEST(Recoding, TableOneGivesLookAlikesAndNumbersTheOtherLettersInOrder) {
  int next = 128;
  for (bool capital : {true, false}) {
    for (int letter = 0; letter < 32; ++letter) {
      const int b = cyrillicByte(letter, capital);
      const char latin = lookAlike(letter, capital);
      // The counter moves on only for letters without a look-alike: А gives 'A', Б gives 128, В
      // gives 'B' and Г gives 129.
      const int expected = latin != 0 ? static_cast<unsigned char>(latin) : next++;
      EXPECT_EQ(recodeByte(static_cast<uint8_t>(b), 1), expected) << "CP866 byte " << b;
    }
  }
  // Of the 64 letters, 11 capitals and 6 small ones have look-alikes; the other 47 take the codes
  // 128 to 174.
  EXPECT_EQ(next, 175);
  for (int b = 176; b < 224; ++b) EXPECT_EQ(recodeByte(static_cast<uint8_t>(b), 1), b) << b;
  for (int b = 240; b < 256; ++b) EXPECT_EQ(recodeByte(static_cast<uint8_t>(b), 1), b) << b;
}

TEST(Recoding, TableTwoMovesLettersUpAndIsAPermutation) {
  std::set<int> values;
  for (int b = 128; b < 256; ++b) values.insert(recodeByte(static_cast<uint8_t>(b), 2));
  // 128 different byte values with 128 as the smallest must fill 128 to 255 exactly, so no two
  // characters collapse into one.
  EXPECT_EQ(values.size(), 128u);
  EXPECT_EQ(*values.begin(), 128);
  for (int b = 128; b < 176; ++b) EXPECT_EQ(recodeByte(static_cast<uint8_t>(b), 2), b + 48) << b;
  for (int b = 224; b < 256; ++b) EXPECT_EQ(recodeByte(static_cast<uint8_t>(b), 2), b) << b;
  for (int b = 176; b < 224; ++b) {
    const int v = recodeByte(static_cast<uint8_t>(b), 2);
    EXPECT_TRUE(v >= 128 && v < 176) << "box character " << b << " -> " << v;
  }
}

TEST(Recoding, TableThreeMovesSmallLettersAfterPAndBlanksTheRest) {
  for (int b = 128; b < 176; ++b) EXPECT_EQ(recodeByte(static_cast<uint8_t>(b), 3), b) << b;
  // р moves from 224 to 176, directly after п at 175, which closes the gap in the small letters.
  for (int b = 224; b < 240; ++b) EXPECT_EQ(recodeByte(static_cast<uint8_t>(b), 3), b - 48) << b;
  for (int b = 240; b < 256; ++b) EXPECT_EQ(recodeByte(static_cast<uint8_t>(b), 3), 32) << b;
  struct Case {
    int from, to;
  };
  // Box characters either move, keep their code, as 192 does, or turn into a blank (32), as 181
  // does.
  const Case boxes[] = {{176, 208}, {180, 212}, {181, 32}, {186, 199}, {191, 207}, {192, 192},
                        {197, 197}, {198, 32},  {207, 32}, {217, 217}, {219, 214}, {223, 32}};
  for (const Case& c : boxes)
    EXPECT_EQ(recodeByte(static_cast<uint8_t>(c.from), 3), c.to) << c.from;
}

TEST(Recoding, BytesBelow128AndCodePageZeroNeverChange) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(recodeText(all, 0), all);
  for (int k = 1; k <= 3; ++k) {
    const std::string out = recodeText(all, k);
    ASSERT_EQ(out.size(), all.size());
    // The string starts at byte 1, so its first 127 characters are the bytes 1 to 127; the tables
    // may change the rest.
    EXPECT_EQ(out.substr(0, 127), all.substr(0, 127)) << "table " << k;
  }
}

TEST(Recoding, RecodeForDisplayFollowsTheDisplayCodePage) {
  const std::string text = "\x8f\xe0\xa8 t=1";  // "При t=1"
  for (uint8_t k = 0; k <= 3; ++k) {
    recoding.displayCodePage = k;
    EXPECT_EQ(recodeForDisplay(text), recodeText(text, k)) << "code page " << int(k);
  }
  // There is no fixture here to clean up, so without this reset code page 3 would carry over into
  // later tests.
  resetRecoding();
  EXPECT_EQ(recodeForDisplay(text), text);
}

TEST(Recoding, GlyphToCp866UndoesTableOne) {
  for (int b = 128; b < 256; ++b) {
    // Box characters are left out of the round trip and checked directly in the loop below.
    if (b >= 176 && b < 224) continue;
    EXPECT_EQ(glyphToCp866(cp866ToGlyph(static_cast<uint8_t>(b))), b) << "CP866 byte " << b;
  }
  for (int b = 176; b < 224; ++b) EXPECT_EQ(glyphToCp866(static_cast<uint8_t>(b)), b) << b;
  // A Latin look-alike in a name comes back Cyrillic; other Latin letters stay.
  EXPECT_EQ(glyphToCp866(std::string("Xmin C1 b")),
            "\x95min \x91"
            "1 b");
}

TEST(Recoding, GlyphToCp866KeepsCodesOutsideTheLetters) {
  // A second code for this letter: table one itself gives б the code 149, the first after the 21
  // numbered capitals.
  EXPECT_EQ(glyphToCp866(uint8_t{235}), 161);  // б
  const int unchanged[] = {1, 32, 48, 57, 64, 68, 122, 175, 176, 224, 234, 236, 255};
  for (int c : unchanged) EXPECT_EQ(glyphToCp866(static_cast<uint8_t>(c)), c) << c;
}

}  // namespace
}  // namespace trox
