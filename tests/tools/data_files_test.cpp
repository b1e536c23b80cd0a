// Checks of the data files the build installs beside the program: the library agrees with the
// block equations and names, the pictures fit the palette, the texts fit where they are shown.
#include <gtest/gtest.h>

#include <string>

#include "model/catalogue.h"
#include "platform/image.h"
#include "ui/block_library.h"
#include "ui/message_file.h"
#include "ui/picture_file.h"

namespace trox {
namespace {

// The folder comes from the build as a macro, so the tests read the real data files and not
// fixtures.
const std::string dataDir = TROX_DATA_DIR;

class DataFiles : public ::testing::Test {
 protected:
  // A failed ASSERT here makes the framework skip the test body, so no test runs on files that did
  // not open. TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(openMessageFile(dataDir + "/trox.hlp"));
    ASSERT_TRUE(openBlockLibrary(dataDir + "/trox.blc"));
    ASSERT_EQ(loadPictures(dataDir + "/trox.pic"), PictureFileResult::ok);
  }
  void TearDown() override {
    resetMessageFile();
    resetBlockLibrary();
    resetPictures();
  }
};

// The parameter count of a new block as the equations use the parameter array; types 1 and
// 52 hold the sizes of their two-stage entry.
constexpr int paramCounts[53] = {
    0, 2, 2, 3, 5, 4, 3, 5, 4, 6, 6,  // 1-10
    1, 3, 1, 1, 1, 1, 1, 1, 1, 0,     // 11-20
    2, 2, 0, 0, 0, 0, 1, 1, 1, 1,     // 21-30
    1, 1, 1, 1, 1, 0, 0, 0, 0, 0,     // 31-40
    0, 0, 1, 3, 3, 5, 2, 3, 5, 3,     // 41-50
    2, 1,                             // 51-52
};

// Drops trailing spaces only, so that a padded name can be compared with the end of a caption. A
// name made up of spaces gives an empty string.
std::string trimmed(const char* name) {
  std::string s(name);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST_F(DataFiles, LibraryCountsCaptionsAndDefaultsAgreeWithTheEquations) {
  for (int t = 1; t <= 52; ++t) {
    BlockLibraryRecord rec;
    ASSERT_EQ(readLibraryRecord(t, rec), LibraryResult::ok) << "type " << t;
    EXPECT_EQ(rec.paramCount, paramCounts[t]) << "type " << t;
    // All seven places are visited, not just the used ones: below paramCount a caption must be
    // present, from paramCount on it must be empty.
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(rec.captions[i].empty(), i >= rec.paramCount) << "type " << t << " caption " << i;
      const int name = ParamNameIndex[t][i];
      // Index 0 means that the place has no name to compare.
      if (name == 0 || t == 44 || t == 45) continue;  // 44, 45: the captions govern
      const std::string n = trimmed(ParamNameTable[name]);
      const std::string& c = rec.captions[i];
      // The caption must end with a space and the name: for the name T, "Gain T" passes, while "T"
      // and "GainT" fail. The length test comes first because the subtractions after it would wrap
      // round on a shorter caption.
      EXPECT_TRUE(c.size() > n.size() && c.compare(c.size() - n.size(), n.size(), n) == 0 &&
                  c[c.size() - n.size() - 1] == ' ')
          << "type " << t << " caption " << i << " does not end with " << n;
    }
    EXPECT_FALSE(rec.description[0].empty()) << "type " << t;
    for (const std::string& line : rec.description)
      EXPECT_LE(line.size(), 78u) << "type " << t << ": the description window is 78 wide";
  }
}

TEST_F(DataFiles, LibraryDefaultsPassTheEntryChecks) {
  struct Check {
    int type;
    int position;  // from 0: a divisor the entry refuses to be 0
  };
  const Check nonZero[] = {{3, 1}, {4, 1}, {5, 2}, {6, 1},  {7, 1},
                           {7, 2}, {8, 1}, {9, 1}, {10, 2}, {12, 1}};
  BlockLibraryRecord rec;
  // Type 7 is listed twice since two of its parameters are divisors. A default of 0 would make a
  // new block fail its entry check before the user changed anything.
  for (const Check& c : nonZero) {
    ASSERT_EQ(readLibraryRecord(c.type, rec), LibraryResult::ok);
    EXPECT_NE(rec.defaults[c.position], 0.0f) << "type " << c.type;
  }
  // The two defaults of type 1 depend on each other: the first lies between 0 and the second, the
  // second between 1 and 20.
  ASSERT_EQ(readLibraryRecord(1, rec), LibraryResult::ok);
  EXPECT_GE(rec.defaults[0], 0.0f);
  EXPECT_LE(rec.defaults[0], rec.defaults[1]);
  EXPECT_GE(rec.defaults[1], 1.0f);
  EXPECT_LE(rec.defaults[1], 20.0f);
  ASSERT_EQ(readLibraryRecord(52, rec), LibraryResult::ok);
  EXPECT_GE(rec.defaults[0], 1.0f);
  EXPECT_LE(rec.defaults[0], 20.0f);
}

TEST_F(DataFiles, PicturesFitTheTwoPaletteRows) {
  for (int t = 1; t <= 52; ++t) {
    EXPECT_LE(blockHeight(t), 20) << "type " << t << ": two palette rows are 23 pixels apart";
    EXPECT_GE(blockWidth(t), 8) << "type " << t;
    EXPECT_EQ(imageWidth(blockPicture(t)), blockWidth(t)) << "type " << t;
    EXPECT_EQ(imageHeight(blockPicture(t)), blockHeight(t)) << "type " << t;
  }
  // x moves as the palette is laid out: it starts at 3 and each block adds its width and a gap of
  // 2, so two blocks 30 wide end at 3 + 32 + 32 = 67.
  for (int row = 0; row < 5; ++row) {
    int x = 3;
    // A 0 in the palette is an unused place and takes up no width.
    for (int8_t t : BlockPalette[row])
      if (t != 0) x += blockWidth(t) + 2;
    EXPECT_LE(x, 638) << "palette row " << row + 1 << " is wider than the panel";
  }
  // The pen arrows: the tip is the cursor point by the offsets the editor draws them with, and
  // the pixels behind it are clear, so that the line drawn under the exclusive-or arrow shows.
  struct Tip {
    int kind, x, y, backX, backY;
  };
  // The pixel behind the tip shows the direction: kind 1 has it to the left and so points right, 2
  // points left, 3 up and 4 down, with y counted downwards. Cursor 0 is not a pen arrow and is
  // left out.
  const Tip tips[] = {{1, 3, 3, 2, 3}, {2, 0, 3, 1, 3}, {3, 3, 0, 3, 1}, {4, 3, 3, 3, 2}};
  for (const Tip& tip : tips) {
    const uint8_t* image = cursorPicture(tip.kind);
    EXPECT_EQ(imageWidth(image), cursorWidth(tip.kind));
    EXPECT_EQ(imagePixel(image, tip.x, tip.y), 1) << "cursor " << tip.kind;
    EXPECT_EQ(imagePixel(image, tip.backX, tip.backY), 0) << "cursor " << tip.kind;
  }
}

std::string record(int n) { return getRecord(n); }

TEST_F(DataFiles, MessagesFitTheirBoxes) {
  // Error table: first record and line count per code; every line fits the error box
  // (text from x 102 to the frame at 560) and the text-screen error window.
  struct Code {
    int first, lines;
  };
  // {286, 2} stands for records 286 and 287. A message that gains or loses a line needs its entry
  // here changed too.
  const Code codes[] = {{286, 2}, {288, 3}, {291, 2}, {293, 3}, {296, 2}, {298, 3}, {301, 3},
                        {304, 1}, {305, 3}, {308, 3}, {311, 3}, {314, 3}, {317, 1}, {318, 2},
                        {320, 3}, {323, 3}, {326, 3}, {329, 3}, {332, 1}, {383, 1}, {384, 1},
                        {385, 1}, {386, 1}, {387, 1}, {388, 3}, {391, 2}, {393, 2}, {395, 1},
                        {946, 3}, {949, 1}, {950, 1}};
  for (const Code& c : codes)
    for (int r = c.first; r < c.first + c.lines; ++r) {
      EXPECT_FALSE(record(r).empty()) << "record " << r;
      // Records are CP866, one byte per character, so size() is the width on the screen.
      EXPECT_LE(record(r).size(), 56u) << "record " << r;
    }
  struct Range {
    int first, last;
    size_t width;  // at most, in characters
    bool mayBeEmpty;
  };
  // An entry applies one width to all its records: {427, 431, 51, true} lets records 427 to 431
  // hold up to 51 characters each, or nothing. The order of the entries does not matter, as each
  // is checked on its own.
  const Range ranges[] = {
      {3, 8, 20, false},
      {9, 9, 44, false},
      {10, 10, 34, false},
      {21, 21, 42, false},
      {15, 20, 60, false},
      {22, 39, 40, false},
      {40, 42, 58, false},
      {47, 47, 40, false},
      {51, 51, 41, false},
      {53, 53, 41, false},
      {54, 54, 31, false},
      {55, 55, 40, false},
      {64, 72, 73, false},
      {115, 125, 73, false},
      {73, 95, 78, false},
      {96, 99, 14, false},
      {100, 101, 13, false},
      {103, 107, 60, false},
      {112, 114, 39, false},
      {160, 160, 24, false},
      {161, 169, 48, false},
      {170, 170, 30, false},
      {427, 431, 51, true},
      {895, 899, 26, true},
      {900, 912, 78, false},
      {914, 921, 78, false},
      {940, 945, 78, true},
      {433, 437, 33, true},
      {438, 464, 48, true},
      {465, 479, 64, true},
      {922, 928, 78, true},
      {929, 939, 78, true},
      // The help screens: the widths of their windows.
      {171, 177, 76, false},
      {178, 179, 60, false},
      {180, 194, 21, false},
      {195, 195, 59, false},
      {196, 196, 65, false},
      {215, 216, 27, false},
      {197, 210, 76, true},
      {211, 211, 46, false},
      {212, 214, 21, false},
      {217, 228, 73, false},
      {229, 259, 77, true},
      {260, 272, 77, true},
      {273, 273, 12, false},
      {274, 275, 30, false},
      {276, 285, 73, false},
      {382, 382, 73, false},
      {335, 343, 77, true},
      {345, 348, 15, false},
      {349, 365, 77, true},
      {366, 380, 77, true},
      {396, 411, 76, true},
      {412, 422, 73, false},
      {953, 965, 77, true},
      {966, 966, 12, false},
      {967, 967, 30, false},
      {968, 969, 60, false},
      {970, 970, 25, false},
      {971, 971, 17, false},
      {972, 972, 22, false},
      {973, 987, 76, true},
  };
  for (const Range& r : ranges)
    for (int n = r.first; n <= r.last; ++n) {
      // A number that no source gives is stored as an empty record, so this also finds texts left
      // out of the sources. Where blank lines belong to the layout, mayBeEmpty turns the check
      // off.
      if (!r.mayBeEmpty) {
        EXPECT_FALSE(record(n).empty()) << "record " << n;
      }
      EXPECT_LE(record(n).size(), r.width) << "record " << n;
    }
  // The table above allows each of these six records 20 characters, 120 in all, so their sum needs
  // its own check: starting from 2, they may take 48 together.
  size_t startLine = 2;
  for (int n = 3; n <= 8; ++n) startLine += record(n).size();
  EXPECT_LE(startLine, 50u) << "records 3 to 8 share one line of the start screen";
  // The fixed 3 and 6 columns leave 49 characters for the two records together.
  EXPECT_LE(3 + record(43).size() + 6 + record(45).size(), 58u);
  // Record 90 is joined to 89 in one place and to 102 in another, so both pairs must fit in 78.
  EXPECT_LE(record(89).size() + record(90).size(), 78u);
  EXPECT_LE(record(102).size() + record(90).size(), 78u);
}

TEST_F(DataFiles, BlockHelpStartsWithItsTypeAndFitsTheBox) {
  // First help record of each type, 479 + b(t), and the count for the last type.
  const int b[53] = {0,   1,   14,  21,  30,  40,  49,  58,  67,  76,  86,  96,  106, 115,
                     118, 121, 124, 127, 130, 133, 136, 139, 144, 150, 156, 162, 168, 174,
                     183, 194, 204, 213, 223, 231, 239, 247, 256, 265, 271, 277, 282, 285,
                     288, 294, 302, 315, 328, 341, 353, 365, 378, 391, 401};
  for (int t = 1; t <= 52; ++t) {
    // Type 1 starts at 479 + 1 = 480 and type 2 at 479 + 14 = 493, so the help of type 1 is
    // records 480 to 492.
    const int first = 479 + b[t];
    // Type 52 has no next entry to end at, so its 15 records are counted from its start: 880 to
    // 894.
    const int last = t < 52 ? 479 + b[t + 1] - 1 : first + 14;
    // Written as byte escapes because a literal in this UTF-8 source would hold two bytes per
    // letter and never match a CP866 record.
    const std::string typeWord = "(\xe2\xa8\xaf ";  // "(тип " in CP866
    // The closing bracket belongs to the search: without it, type 5 would also be found in the
    // heading of type 52.
    EXPECT_NE(record(first).find(typeWord + std::to_string(t) + ")"), std::string::npos)
        << "record " << first << " does not open the help of type " << t;
    // Blank lines within a help text are allowed; only the width is checked.
    for (int r = first; r <= last; ++r)
      EXPECT_LE(record(r).size(), 78u) << "record " << r << " is wider than the screen";
  }
}

}  // namespace
}  // namespace trox
