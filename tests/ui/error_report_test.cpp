#include "ui/error_report.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bios_keys.h"
#include "platform/speaker.h"
#include "ui/cp866_text.h"
#include "ui_test_support.h"

namespace trox {
namespace {

class ErrorReport : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Record 21 is the prompt of both the box and the text window. Code 5 shows 291 and 292, and
    // code -17 shows 305 to 307.
    installTestMessages({{21, "PRESS"},
                         {291, "LINE ONE"},
                         {292, "LINE TWO"},
                         {305, "T1"},
                         {306, "T2"},
                         {307, "T3"}});
  }
};

std::vector<uint8_t> pixels() { return {graphics.pixels, graphics.pixels + 640 * 200}; }

TEST_F(ErrorReport, BoxOfTheCodesLinesWithItsNumberInTheTitle) {
  std::vector<uint8_t> before = pixels();
  keys.check([] {
        EXPECT_EQ(pixelRow(72, 87, 89), ".##");
        EXPECT_EQ(pixelAt(560, 106), 1) << "bottom edge at 90 + 8 x 2";
        EXPECT_EQ(pixelAt(560, 107), 0);
        EXPECT_EQ(cellByte(102, 80), 'L');
        EXPECT_EQ(cellByte(102, 88), 'L');
        EXPECT_EQ(cellByte(102 + 5 * 8, 88), 'T');
        // " Ошибка N  5 " inverted from x 272: the 5 is its twelfth character.
        EXPECT_EQ(cellByte(272 + 11 * 8, 72), uint8_t(~'5'));
        EXPECT_EQ(cellByte(272 + 8 * 8, 72), uint8_t(~'N'));
        EXPECT_EQ(cellByte(272 + 12 * 8, 72), 0xFF) << "the title ends with an inverted blank";
        EXPECT_EQ(cellByte(218, 98), 'P') << "prompt on the last line";
      })
      .key('x');
  ASSERT_TRUE(runsToEnd([] { reportError(5); }));
  EXPECT_EQ(pixels(), before);
  const uint32_t held = files.memoryInUse;
  keys.key('x');
  ASSERT_TRUE(runsToEnd([] { reportError(5); }));
  EXPECT_EQ(files.memoryInUse, held) << "the box keeps its images for the next report";
}

TEST_F(ErrorReport, CodesWithoutLinesShowOnlyTitleAndPrompt) {
  // With no lines the bottom edge is at 90 + 8 x 0 = 90, and the prompt moves up from y 98 to 82.
  for (int code : {3, 100}) {
    keys.check([code] {
          EXPECT_EQ(pixelAt(560, 90), 1) << code;
          EXPECT_EQ(pixelAt(560, 91), 0) << code;
          EXPECT_EQ(cellByte(218, 82), 'P') << code;
        })
        .key('x');
    ASSERT_TRUE(runsToEnd([code] { reportError(code); })) << code;
  }
  // The number is right-aligned in characters 9 to 11 of the title, so 5 stands at 11 while 100
  // starts at 9.
  keys.check([] { EXPECT_EQ(cellByte(272 + 9 * 8, 72), uint8_t(~'1')) << "100 fills the field"; })
      .key('x');
  ASSERT_TRUE(runsToEnd([] { reportError(100); }));
}

TEST_F(ErrorReport, KeysTypedBeforeTheReportAreNotItsAnswer) {
  typeKey('a');
  typeKey(0, biosKey("F2").scan);
  keys.check([] { EXPECT_EQ(cellByte(102, 80), 'L') << "the box is still open"; }).key('x');
  ASSERT_TRUE(runsToEnd([] { reportError(5); }));
}

TEST_F(ErrorReport, PromptBlinksEvery450Ms) {
  // Times run from the first check: 460 ms is just past the first switch at 450, and 910 ms just
  // past the second at 900.
  keys.check([] { EXPECT_EQ(cellByte(218, 98), 'P'); })
      .idle(460)
      .check([] { EXPECT_EQ(cellByte(218, 98), uint8_t(~'P')); })
      .idle(450)
      .check([] { EXPECT_EQ(cellByte(218, 98), 'P'); })
      .key('x');
  ASSERT_TRUE(runsToEnd([] { reportError(5); }));
}

TEST_F(ErrorReport, AlarmSoundsBeforeTheWaitAndEndsSilent) {
  uint64_t start = keys.nowMs();
  keys.check([&] {
        EXPECT_EQ(keys.nowMs() - start, 6u * 180u) << "six pairs of 80 and 100 ms";
        EXPECT_EQ(speaker.toneHz, 0u);
      })
      .key('x');
  ASSERT_TRUE(runsToEnd([] { reportError(5); }));
}

TEST_F(ErrorReport, SignalsMakeNoSoundAndTakeNoTimeWhenTheSoundIsOff) {
  screenState.soundOn = false;
  reportError(-1);
  reportError(0);
  EXPECT_EQ(keys.nowMs(), 0u);
  screenState.soundOn = true;
  reportError(-1);
  EXPECT_EQ(keys.nowMs(), 1000u);
  reportError(0);
  EXPECT_EQ(keys.nowMs(), 1050u);
  EXPECT_EQ(speaker.toneHz, 0u);
}

TEST_F(ErrorReport, NegativeCodesOpenTheTextWindowAndPutTheScreenBack) {
  restoreCrtMode();
  gotoXY(1, 10);
  writeText("text under the window");
  keys.check([] {
        EXPECT_EQ(textRow(9, 11, 11), cp866("╔"));
        EXPECT_EQ(consoleCell(0, 11, 9).attr, 0x4F);
        EXPECT_EQ(textRow(10, 13, 14), "T1");
        EXPECT_EQ(textRow(12, 13, 14), "T3");
        EXPECT_EQ(textRow(13, 28, 32), "PRESS");
        EXPECT_EQ(consoleCell(0, 28, 13).attr & 0x80, 0x80) << "the prompt blinks";
      })
      .key('x');
  // This key is already waiting when the report starts; the script's check and x are reached only
  // if it is dropped.
  typeKey('z');
  ASSERT_TRUE(runsToEnd([] { reportError(-17); }));
  EXPECT_EQ(textRow(10, 1, 21), "text under the window");
}

TEST_F(ErrorReport, OnTheTextScreenABoxCodeOnlySoundsAndLeavesTheKeyToTheCaller) {
  std::vector<uint8_t> before = pixels();
  restoreCrtMode();
  keys.key('y');
  uint8_t answer = 0;
  const uint64_t start = keys.nowMs();
  ASSERT_TRUE(runsToEnd([&] {
    reportError(1);
    answer = readKey();
  })) << "the report took the only key";
  EXPECT_EQ(answer, 'y');
  EXPECT_EQ(keys.nowMs() - start, 6u * 180u) << "the alarm";
  EXPECT_EQ(pixels(), before) << "nothing drawn on the hidden graphics screen";
}

TEST_F(ErrorReport, ReservedImagesShowEveryBoxWithoutFreeMemory) {
  for (int x = 0; x < 640; x += 3) putPixel(int16_t(x), int16_t(x % 200), 1);
  std::vector<uint8_t> before = pixels();
  reserveErrorBoxImages();
  setMemoryBudget(0);
  for (int code : {17, 5, 3}) {
    keys.check([code] {
          EXPECT_EQ(cellByte(218, 90 + 8 * int(errorText(code).lineCount) - 8), 'P') << code;
        })
        .key('x');
    ASSERT_TRUE(runsToEnd([code] { reportError(code); })) << code;
    EXPECT_EQ(pixels(), before) << code;
  }
}

}  // namespace
}  // namespace trox
