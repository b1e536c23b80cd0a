#include "results/result_windows.h"

#include <gtest/gtest.h>

#include "model/model_store.h"
#include "platform/graphics.h"
#include "results/result_series.h"
#include "results/results_state.h"
#include "results/results_test_support.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

class ResultWindows : public ::testing::Test {
 protected:
  void SetUp() override { resetResultsForTest(); }
};

int litInColumn(int x, int y1, int y2) {
  int lit = 0;
  for (int y = y1; y <= y2; ++y) lit += getPixel(int16_t(x), int16_t(y)) != 0;
  return lit;
}

// Every label fits the 32 pixels left of the plot (x0 = xw + 35) and the window under the
// panel's top line: four characters at most, the top one below the line.
TEST_F(ResultWindows, ScaleLabelsFitLeftOfThePlot) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {123.456f, " 123"},  // within 0.1 .. 1000: the first four characters
      {12345.6f, " 1E4"},  // a large value as its power of ten, also on the top and bottom lines
      {0.0f, " 0.0"},     {0.05f, "5E-2"}, {-0.05f, " "},  // no four characters for it: a blank
      {-0.5f, "-0.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(windowLabelText(c.value), c.text) << c.value;
  const int top = screenState.panelBoxTop;
  EXPECT_GT(windowLabelY(0), top) << "the top label leaves the panel's line alone";
  EXPECT_LE(windowLabelY(4) + 7, screenState.maxY - 1) << "the bottom label inside the window";
}

TEST_F(ResultWindows, ValueAboveTheScaleIsLimitedToTheWindowTop) {
  results.windowMin[0] = 0;
  results.windowMax[0] = 1;
  const int top = screenState.panelBoxTop;
  EXPECT_EQ(windowValueY(1, 1.0f), top + 6);
  EXPECT_EQ(windowValueY(1, 0.0f), top + 46);
  EXPECT_EQ(windowValueY(1, 0.5f), top + 26);
  EXPECT_EQ(windowValueY(1, 1.0e30f), top);
  EXPECT_EQ(windowValueY(1, -1.0e30f), screenState.maxY);
}

TEST_F(ResultWindows, FullDrawingWidensTheRangeByATenthOnEachSide) {
  fillResults({{0, 1, 2, 3, 4}, {5, 5, 5, 5, 5}}, 0.0f, 0.25f);
  programEngine().modelStore.resultBlock[0] = 1;
  programEngine().modelStore.resultBlock[1] = 2;
  plotBothWindows(true);
  EXPECT_FLOAT_EQ(results.windowMin[0], -0.4f);
  EXPECT_FLOAT_EQ(results.windowMax[0], 4.4f);
  // A constant series: range +-1, widened by 10 % of 2.
  EXPECT_FLOAT_EQ(results.windowMin[1], 3.8f);
  EXPECT_FLOAT_EQ(results.windowMax[1], 6.2f);
  // The curve spans the plot: something lit at its first and last column.
  const int top = screenState.panelBoxTop;
  EXPECT_GT(litInColumn(151 + 35, top + 7, top + 45), 0);
  EXPECT_GT(litInColumn(151 + 235, top + 7, top + 45), 0);
}

TEST_F(ResultWindows, IncrementalPointOutsideTheScaleRedrawsOnlyWithAutoRescale) {
  struct Case {
    bool autoRescale;
    float expectedMax;
  } cases[] = {{false, 1.0f}, {true, 2.2f + 0.0f}};
  for (const Case& c : cases) {
    resetResultsForTest();
    fillResults({{0.0f, 0.5f, 2.0f}}, 0.0f, 0.5f);
    programEngine().modelStore.resultBlock[0] = 1;
    results.windowMin[0] = 0;
    results.windowMax[0] = 1;
    results.autoRescale = c.autoRescale;
    programEngine().runState.simTime = 1.0f;
    plotResultWindow(1, false);
    EXPECT_NEAR(results.windowMax[0], c.expectedMax, 1e-6) << c.autoRescale;
    if (!c.autoRescale) {
      // Drawn to the window's top edge, from the point before at y of 0.5.
      const int top = screenState.panelBoxTop;
      EXPECT_NE(getPixel(151 + 35 + 200, int16_t(top)), 0);
      EXPECT_NE(getPixel(151 + 35 + 100, int16_t(top + 26)), 0);
    }
  }
}

TEST_F(ResultWindows, GridDotsEveryFourPixelsOnRowsAndTwoOnColumns) {
  for (int k = 1; k <= 2; ++k) {
    drawResultWindow(k);
    const int x0 = (k == 1 ? 151 : 395) + 35, y0 = screenState.panelBoxTop + 6;
    for (int y = y0; y <= y0 + 40; ++y) {
      for (int x = x0; x <= x0 + 200; ++x) {
        const bool onRow = (y - y0) % 10 == 0 && (x - x0) % 4 == 0;
        const bool onColumn = (x - x0) % 50 == 0 && (y - y0) % 2 == 0;
        EXPECT_EQ(getPixel(int16_t(x), int16_t(y)) != 0, onRow || onColumn)
            << "window " << k << " at " << x << "," << y;
      }
    }
    // The line at the panel's top runs across the whole screen.
    EXPECT_NE(getPixel(0, screenState.panelBoxTop), 0);
    EXPECT_NE(getPixel(639, screenState.panelBoxTop), 0);
  }
}

TEST_F(ResultWindows, DrawingClearsOnlyItsOwnWindow) {
  for (int i = 0; i < framebufferWidth * framebufferHeight; ++i) graphics.pixels[i] = 1;
  drawResultWindow(1);
  const int top = screenState.panelBoxTop;
  EXPECT_EQ(getPixel(151 + 30, int16_t(top + 48)), 0);          // inside window 1, off the grid
  EXPECT_NE(getPixel(150, int16_t(top + 20)), 0);               // left of it
  EXPECT_NE(getPixel(151 + 244, int16_t(top + 20)), 0);         // right of it: window 2
  EXPECT_NE(getPixel(151 + 30, int16_t(screenState.maxY)), 0);  // the panel's bottom line
}

TEST_F(ResultWindows, NoDrawingWithoutSeriesOrBlock) {
  programEngine().modelStore.resultBlock[0] = 1;
  plotResultWindow(1, true);
  int lit = 0;
  for (int i = 0; i < framebufferWidth * framebufferHeight; ++i) lit += graphics.pixels[i] != 0;
  EXPECT_EQ(lit, 0);
}

TEST_F(ResultWindows, SeriesRangeRules) {
  EXPECT_FLOAT_EQ(seriesRange(1).min, -0.5f);  // no run yet
  EXPECT_FLOAT_EQ(seriesRange(1).max, 1.5f);
  fillResults({{3, -2, 7}, {4, 4, 4}}, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(seriesRange(1).min, -2.0f);
  EXPECT_FLOAT_EQ(seriesRange(1).max, 7.0f);
  EXPECT_FLOAT_EQ(seriesRange(2).min, 3.0f);
  EXPECT_FLOAT_EQ(seriesRange(2).max, 5.0f);
}

}  // namespace
}  // namespace trox
