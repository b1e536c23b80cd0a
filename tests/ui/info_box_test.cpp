/*
 * Opens an information box over message records and inspects it while it waits for a key: first
 * its layout, then the blinking of its prompt. Afterwards the screen must be as before, the memory
 * given back and the key kept in screenState.
 */
#include "ui/info_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui_test_support.h"

namespace trox {
namespace {

// Records "AB" and "ABCD" at (10, 20): the box is (10, 20)-(54, 76), the prompt at y 66.
class InfoBox : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    installTestMessages({{21, "PR"}, {170, "TI"}, {950, "AB"}, {951, "ABCD"}});
  }
};

TEST_F(InfoBox, TitleRuleRecordsAndPromptThenTheScreenComesBack) {
  std::vector<uint8_t> before(graphics.pixels, graphics.pixels + 640 * 200);
  keys.check([] {
        // The longest record, ABCD, is 4 x 8 = 32 pixels wide; with 6 pixels on either side the
        // box spans 44, from x 10 to 54.
        EXPECT_EQ(pixelAt(54, 76), 1);
        EXPECT_EQ(pixelAt(55, 76), 0);
        EXPECT_EQ(pixelAt(54, 77), 0);
        EXPECT_EQ(cellByte(24, 30), 'T') << "title centred: 10 + (44 - 16) / 2";
        EXPECT_EQ(pixelRow(42, 16, 48), std::string(33, '#'));
        EXPECT_EQ(cellByte(16, 46), 'A');
        EXPECT_EQ(cellByte(16, 54), 'A');
        EXPECT_EQ(cellByte(40, 54), 'D');
        EXPECT_EQ(cellByte(24, 66), 'P');
      })
      .key('k');
  ASSERT_TRUE(runsToEnd([] { infoBox(10, 20, 950, 2); }));
  EXPECT_EQ(screenState.lastKeyChar, 'k');
  EXPECT_EQ(std::vector<uint8_t>(graphics.pixels, graphics.pixels + 640 * 200), before);
  EXPECT_EQ(files.memoryInUse, 0u);
}

TEST_F(InfoBox, PromptGoesAndComesEveryHalfSecond) {
  // The checks come at 10, 510 and 1010 ms, each shortly after a phase begins, so they see off,
  // on, off.
  keys.idle(10)
      .check([] { EXPECT_EQ(litPixels(16, 66, 48, 73), 0) << "first phase: prompt off"; })
      .idle(500)
      .check([] { EXPECT_EQ(cellByte(24, 66), 'P'); })
      .idle(500)
      .check([] { EXPECT_EQ(litPixels(16, 66, 48, 73), 0); })
      .key('k');
  ASSERT_TRUE(runsToEnd([] { infoBox(10, 20, 950, 2); }));
}

}  // namespace
}  // namespace trox
