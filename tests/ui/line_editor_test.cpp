#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include "ui/glyph_text.h"
#include "ui_test_support.h"

namespace trox {
namespace {

class LineEditor : public ToolkitTest {
 protected:
  static constexpr int16_t x = 200, y = 100;
  std::string text = "stale";
  KeyCode last = keyF10;

  // The queued keys have to include an ending key, because the editor returns only on one.
  bool edit(int maxLen) {
    return runsToEnd([&] { lineEditor(x, y, text, last, maxLen); });
  }
};

TEST_F(LineEditor, TypingBeyondTheLimitGivesError29AndKeepsTheText) {
  installTestMessages({{383, "TOO LONG"}});
  keys.text("abcde")
      .check([] { EXPECT_EQ(cellByte(102, 80), 'T') << "error 29's box shows its text"; })
      .key('x')
      .press("Enter");
  ASSERT_TRUE(edit(4));
  EXPECT_EQ(text, "abcd");
  EXPECT_EQ(last, keyEnter);
  EXPECT_EQ(cellByte(x + 24, y), 'd');
  EXPECT_EQ(cellByte(x + 32, y), 0);
}

TEST_F(LineEditor, EnterAtOnceGivesAnEmptyTextAndLeavesTheCallersValue) {
  drawText(x, y, "1.5");
  keys.press("Enter");
  ASSERT_TRUE(edit(10));
  EXPECT_EQ(text, "");
  EXPECT_EQ(cellByte(x, y), '1');
  EXPECT_EQ(cellByte(x + 16, y), '5');
}

TEST_F(LineEditor, TheFirstCharacterClearsTheWholeField) {
  drawText(x, y, "OLDVALUE");
  keys.text("7").press("Enter");
  ASSERT_TRUE(edit(6));
  EXPECT_EQ(text, "7");
  EXPECT_EQ(cellByte(x, y), '7');
  EXPECT_EQ(litPixels(x + 8, y, x + 47, y + 6), 0) << "the other five cells are blank";
  EXPECT_EQ(cellByte(x + 48, y), 'U') << "beyond the field nothing is touched";
}

TEST_F(LineEditor, BackspaceAndDelTakeBackTheLastCharacterAndDoNothingOnAnEmptyText) {
  drawText(x, y, "OLD");
  keys.press("Backspace").check([] { EXPECT_EQ(cellByte(x, y), 'O') << "nothing typed yet"; });
  keys.text("abc").press("Backspace").press("Del").text("z").press("Enter");
  ASSERT_TRUE(edit(8));
  EXPECT_EQ(text, "az");
  EXPECT_EQ(cellByte(x + 8, y), 'z');
  EXPECT_EQ(litPixels(x + 16, y, x + 63, y + 6), 0);
}

TEST_F(LineEditor, KeypadDigitsAreTypedAndCommandKeysIgnored) {
  keys.text("8246").press("F2").press("Home").press("Ins").text("5");
  keys.press("Enter");
  ASSERT_TRUE(edit(20));
  EXPECT_EQ(text, "82465");
}

TEST_F(LineEditor, EndingKeysReturnTheTextTypedSoFar) {
  struct Case {
    const char* name;
    KeyCode expected;
  };
  const Case cases[] = {
      {"F1", keyF1},     {"Up", keyUp},   {"Left", keyLeft},   {"Right", keyRight},
      {"Down", keyDown}, {"Esc", keyEsc}, {"Enter", keyEnter},
  };
  for (const Case& c : cases) {
    keys.text("q").press(c.name);
    ASSERT_TRUE(edit(5)) << c.name;
    EXPECT_EQ(text, "q") << c.name;
    EXPECT_EQ(last, c.expected) << c.name;
  }
}

TEST_F(LineEditor, UnderlineBlinksUnderTheNextCellAndIsHiddenAtTheEnd) {
  keys.text("a")
      .idle(10)
      .check([] { EXPECT_EQ(pixelRow(y + 8, x + 7, x + 16), ".########."); })
      .idle(150)
      .check([] { EXPECT_EQ(pixelRow(y + 8, x + 7, x + 16), ".........."); })
      .press("Enter");
  ASSERT_TRUE(edit(5));
  EXPECT_EQ(litPixels(x, y + 8, x + 40, y + 8), 0);
}

}  // namespace
}  // namespace trox
