// The result screen end to end: the real start, main menu and result screen in the headless
// backend, with the Overview's feedback model loaded from a model file written here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "e2e_support.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "sim/sim_test_support.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

// Constant 1 into a difference, gain 2, aperiodic link k = 1, T = 0.5, fed back.
void buildFeedbackModel() {
  resetSimulationForTest();
  auto place = [](int type, std::vector<float> params, int in1, int in2, int x) {
    BlockNode block;
    block.type = int16_t(type);
    block.input1 = int16_t(in1);
    block.input2 = int16_t(in2);
    block.x = int16_t(x);
    block.y = 60;
    block.params = std::move(params);
    appendBlock(block);
  };
  place(13, {1}, 0, 0, 40);
  place(23, {}, 1, 3, 120);
  place(3, {1, 0.5f, 0}, 4, 0, 280);
  place(43, {2}, 2, 0, 200);
  const LinkSegment links[] = {{70, 67, 120, 67, 1, directionRight},
                               {150, 67, 200, 67, 2, directionRight},
                               {230, 67, 280, 67, 4, directionRight},
                               {310, 67, 340, 67, 3, directionRight},
                               {340, 67, 340, 100, 3, directionDown},
                               {340, 100, 135, 100, 3, directionLeft},
                               {135, 100, 135, 81, 3, directionUp}};
  for (const LinkSegment& s : links) appendLink(s);
}

std::string modelFile() {
  const fs::path path = fs::path(::testing::TempDir()) / "trox-results-feedback.TRX";
  buildFeedbackModel();
  const std::vector<uint8_t> image = encodeModel();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                              std::streamsize(image.size()));
  return path.string();
}

// The recorded series of the same run made in this process.
std::vector<std::vector<float>> expectedSeries() {
  buildFeedbackModel();
  startRun(true, false);
  std::vector<std::vector<float>> series;
  for (int block = 1; block <= blockCount(); ++block) {
    int rows = 0;
    const float* points = resultColumn(block, rows);
    series.emplace_back(points, points + rows);
  }
  return series;
}

Session runWithModel(const std::string& script, const std::vector<std::string>& extra = {}) {
  setenv("TROX_TEST_MODEL", modelFile().c_str(), 1);
  return runScript(troxProgram(), script, extra);
}

// A pixel of the 640 x 200 screen, whatever the shot's scale.
bool lit(const Shot& shot, int x, int y) {
  const int sy = shot.height / 200;
  return shot.lit(x * shot.width / 640, y * sy);
}

int nearest(double a) { return int(std::lround(a)); }

constexpr int panelBoxTop = 150;

TEST(ResultScreen, TypicalRequestDrawsBothWindowsAndKeepsTheTimeBoxKey) {
  const auto series = expectedSeries();
  ASSERT_EQ(series[2].size(), 100u);
  // F5: blocks 3 and 4 into the windows; F3 a run; the time box; F6 closes it and is the
  // next command (the block choice of the viewer); Right Right Enter: a time plot of block 3.
  const Session s = runWithModel(
      "Enter F7 F5 Right Right Enter Enter F3 wait:100 shot F6 shot Right Right Enter shot Esc shot Esc");
  ASSERT_GE(s.shots.size(), 4u) << s.errors;
  const Shot& box = s.shots[0];
  // The time box is shown inverted over the diagram.
  EXPECT_GT(box.litCount(215 * box.width / 640, 126 * box.height / 200, 425 * box.width / 640,
                         127 * box.height / 200),
            100);
  // Window 1 (block 3) with the scale -0.5 .. 1.5 it got at F5, drawn point by point.
  for (int i = 0; i < 100; ++i) {
    const int x = 151 + 35 + nearest(200.0 * i / 99);
    const int y = panelBoxTop + 6 + nearest(40.0 * (1.5 - series[2][std::size_t(i)]) / 2.0);
    EXPECT_TRUE(lit(box, x, y)) << "window 1 point " << i << " at " << x << "," << y;
  }
  // Window 2 (block 4, 2 at t0, above its scale): drawn on the window's top edge first.
  EXPECT_TRUE(lit(box, 395 + 35, panelBoxTop));
  const int yEnd = panelBoxTop + 6 + nearest(40.0 * (1.5 - series[3].back()) / 2.0);
  EXPECT_TRUE(lit(box, 395 + 235, yEnd));

  // The viewer's time plot of block 3: x0 122, 5 pixels a point, the series' own range.
  const Shot& plot = s.shots[2];
  float low = 1e38f, high = -1e38f;
  for (float v : series[2]) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  for (int i = 0; i < 100; ++i) {
    const int x = 122 + 5 * i;
    const int y = 12 + nearest(150.0 * (high - series[2][std::size_t(i)]) / (high - low));
    EXPECT_TRUE(lit(plot, x, y)) << "plot point " << i << " at " << x << "," << y;
  }
  // Leaving the viewer gives the result screen back with the curves.
  const Shot& back = s.shots[3];
  for (int i = 0; i < 100; i += 9) {
    const int x = 151 + 35 + nearest(200.0 * i / 99);
    const int y = panelBoxTop + 6 + nearest(40.0 * (1.5 - series[2][std::size_t(i)]) / 2.0);
    EXPECT_TRUE(lit(back, x, y)) << "after the viewer, point " << i;
  }
}

}  // namespace
}  // namespace trox
