#include "opt/screen/progress_panel.h"

#include <gtest/gtest.h>

#include "screen_test_support.h"
#include "ui/glyph_text.h"
#include "ui/number_text.h"

namespace trox {
namespace {

const std::string stepPrefix =
    " \x82\xE0\xA5\xAC\xEF \xE1\xE7\xA5\xE2\xA0 \xE2\xA5\xAA\xE3\xE9\xA5\xA3\xAE "
    "\xE8\xA0\xA3\xA0: ";

TEST(ElapsedStepText, FormatsHoursMinutesSecondsAndHundredths) {
  struct Case {
    int32_t start, end;
    const char* shown;
  };
  const Case cases[] = {
      {0, 72000, "00:12:00.00"},  // twelve minutes
      {100, 407, "00:00:03.07"},    {360000, 360000 + 372345, "01:02:03.45"},
      {8639999, 50, "00:00:00.00"},  // crossed midnight
      {0, 8639999, "23:59:59.99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(elapsedStepText(c.start, c.end), stepPrefix + c.shown) << c.shown;
  }
}

class ProgressPanel : public ::testing::Test {
 protected:
  void SetUp() override { startOptScreenTest(); }
};

// The pixels a text leaves in a row of the screen (x to the right panel edge, 8 rows), drawn
// alone on a cleared row: what the panel must show there.
std::vector<uint8_t> textRow(int16_t x, int16_t y, const std::string& text,
                             uint8_t mode = copyPut) {
  setViewPort(0, 0, 639, 199, true);
  // The full row is saved and put back at the end, so the panel under test is unchanged after the
  // call and its other rows can still be compared.
  const std::vector<uint8_t> saved = screenArea(0, y, 639, y + 7);
  setViewPort(0, y, 639, int16_t(y + 7), true);
  clearViewPort();
  setViewPort(0, 0, 639, 199, true);
  drawTextMode(x, y, mode, text);
  // The area starts at the panel's left edge 323 whatever x is, so the blank margin of a centred
  // line is compared too.
  std::vector<uint8_t> drawn = screenArea(323, y, 638, y + 7);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 640; ++col)
      putPixel(int16_t(col), int16_t(y + row), saved[size_t(row * 640 + col)]);
  return drawn;
}

TEST(ProgressText, RowsAndSummaryLines) {
  EXPECT_EQ(progressRowText(7, 1.5f, 0.25f),
            "    7     " + formatNumber(1.5f) + "     " + formatNumber(0.25f));
  EXPECT_EQ(progressRowText(12345, 1, 1).substr(0, 5), "12345");
  // A goal value of 0 fills its column like any other, so the best value stays in its place.
  for (float f : {0.0f, -0.0f}) {
    for (float best : {0.0f, 2.0f}) {
      const std::string row = progressRowText(3, f, best);
      EXPECT_EQ(row.size(), 5u + 5 + 12 + 5 + 12) << f << " " << best;
      EXPECT_EQ(row.substr(10, 12), " 0.000000000") << f;
      EXPECT_EQ(row.substr(22, 5), "     ") << f << " " << best;
    }
  }
  EXPECT_EQ(progressRowText(3, 2, 0).substr(27), " 0.000000000");
  const SummaryLines s = summaryLines(16, 7, 1.0e37f);
  EXPECT_EQ(s.lines[0], std::string(optSummaryEvaluated) + "16" + optSummaryImproved);
  EXPECT_EQ(s.lines[1], std::string("7") + optSummaryReached + formatNumber(1.0e37f) + ".");
  EXPECT_EQ(s.lines[2], optSummarySet);
  EXPECT_EQ(s.lines[3], optSummaryValues);
}

TEST(ProgressText, PanelGeometryOfTheScreen) {
  resetScreenState();
  const PanelRect p = progressPanel();
  EXPECT_EQ(p.left, 323);
  EXPECT_EQ(p.top, 151);
  EXPECT_EQ(p.right, 638);
  EXPECT_EQ(p.bottom, 198);
  // 39 characters of 8 pixels are 312 wide; 315 - 312 leaves 3, halved to 1, so x is 324.
  EXPECT_EQ(centredLineX(39), 323 + (639 - 323 - 1 - 312) / 2);
  EXPECT_EQ(centredLineX(32), 352);
}

TEST_F(ProgressPanel, RowsScrollUpAndTheNewestIsAtTheBottom) {
  showProgressStart();
  const int count = 7;
  float best = 1.0e37f;
  for (int i = 1; i <= count; ++i) {
    const float f = float(10 - i) * 0.5f;
    best = std::min(best, f);
    showEvaluation(i, f, best);
  }
  // Rows 4 to 7 show at y 159, 167, 175 and 183.
  for (int k = 0; k < 4; ++k) {
    const int i = count - 3 + k;
    const float f = float(10 - i) * 0.5f;
    const int16_t y = int16_t(159 + 8 * k);
    const std::vector<uint8_t> shown = screenArea(323, y, 638, y + 7);
    EXPECT_EQ(shown, textRow(323, y, progressRowText(i, f, f))) << "row of evaluation " << i;
  }
  EXPECT_EQ(screenArea(323, 151, 638, 158), textRow(323, 151, optTableHeading, notPut))
      << "the heading stays";
}

TEST_F(ProgressPanel, RunStartDrawsHeadingAndHintRunEndClearsThePanel) {
  showProgressStart();
  EXPECT_GT(countLit(5, 191, 316, 198), 150) << "the ESC hint, inverted";
  showEvaluationTime(0, 307);
  EXPECT_GT(countLit(323, 191, 638, 198), 150);
  showProgressEnd();
  EXPECT_EQ(countLit(323, 151, 638, 198), 0);
}

TEST_F(ProgressPanel, SummaryBlanksTheHintAndCentresFourLines) {
  showProgressStart();
  showProgressEnd();
  showSummary(16, 7, -0.936f);
  EXPECT_EQ(countLit(5, 191, 316, 198), 0) << "the ESC hint is gone";
  const SummaryLines s = summaryLines(16, 7, -0.936f);
  for (int i = 0; i < 4; ++i) {
    const int16_t y = int16_t(151 + 8 * (i + 1));
    EXPECT_EQ(screenArea(323, y, 638, y + 7),
              textRow(centredLineX(int(s.lines[i].size())), y, s.lines[i]))
        << "summary line " << i + 1;
  }
}

}  // namespace
}  // namespace trox
