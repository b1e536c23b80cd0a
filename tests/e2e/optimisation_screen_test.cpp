// The optimisation screen of the real trox: F8 on a model built with the editor's keys, the
// goal and a parameter chosen, F3 run to the summary, and ESC back to the editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "model/model_file.h"

namespace trox {
namespace {

// A constant source (type 13, K = 1) placed from the palette, the pen ended with F3.
const std::string constantModel = "Enter F2 Down Right Right Enter Enter Esc F3 ";
// F8, the source as goal block, its K between -1 and 2.
const std::string goalAndParameter = "F8 F5 Enter F6 Enter \"-1\" Right \"2\" Enter Esc ";

int halfLit(int x1, int y1, int x2, int y2) { return (x2 - x1 + 1) * (y2 - y1 + 1) / 2; }

TEST(OptimisationScreen, F8ShowsTheMenuThePanelsAndTheSettings) {
  Session s = runScript(troxProgram(), constantModel + "F8 shot");
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.shots[0];
  ASSERT_TRUE(shot.lines.empty()) << shot.pngPath;
  for (int k = 0; k < 6; ++k) {
    const int x = 64 * k;
    EXPECT_GT(shot.litCount(x, 0, x + 16, 8), halfLit(x, 0, x + 16, 8)) << "F" << k + 1;
    EXPECT_LT(shot.litCount(x + 24, 0, x + 55, 8), halfLit(x + 24, 0, x + 55, 8)) << shot.pngPath;
  }
  EXPECT_EQ(shot.litCount(392, 0, 535, 8), 0) << "no items between F6 and ESC";
  EXPECT_GT(shot.litCount(536, 0, 560, 8), halfLit(536, 0, 560, 8)) << "ESC inverted";
  EXPECT_EQ(shot.litCount(1, 148, 639, 148), 639) << "the line at the panel top";
  for (int x : {0, 318, 320, 639})
    EXPECT_EQ(shot.litCount(x, 150, x, 199), 50) << "edge at x " << x;
  EXPECT_EQ(shot.litCount(319, 150, 319, 199), 0) << "a gap between the panels";
  EXPECT_GT(shot.litCount(5, 151, 316, 158), halfLit(5, 151, 316, 158)) << "the title, inverted";
  EXPECT_GT(shot.litCount(5, 159, 316, 190), 300) << "four setting lines";
  EXPECT_EQ(shot.litCount(322, 151, 638, 198), 0) << "the progress panel is empty";
  EXPECT_GT(shot.litCount(100, 30, 140, 50), 0) << "the diagram stays";
}

TEST(OptimisationScreen, F3RunsToTheSummaryAndTheModelKeepsTheBestValue) {
  Session s = runScript(troxProgram(), constantModel + goalAndParameter +
                                           "F3 wait:1000 shot Esc F5 Enter \"M\" Enter");
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.shots[0];
  EXPECT_EQ(shot.litCount(322, 151, 638, 158), 0) << shot.pngPath << ": the heading was cleared";
  for (int line = 0; line < 4; ++line) {
    const int y = 159 + 8 * line;
    EXPECT_GT(shot.litCount(330, y, 630, y + 7), 100) << "summary line " << line + 1;
    EXPECT_EQ(shot.litCount(322, y, 335, y + 7), 0) << "centred: line " << line + 1;
    EXPECT_EQ(shot.litCount(625, y, 638, y + 7), 0) << "centred: line " << line + 1;
  }
  EXPECT_EQ(shot.litCount(5, 191, 316, 198), 0) << "the ESC hint is gone";
  EXPECT_EQ(shot.litCount(322, 191, 638, 198), 0) << "no elapsed time after the run";

  const std::string file = readFile(s.folder + "/M.TRX");
  ASSERT_FALSE(file.empty()) << "the model was saved after the run";
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  ASSERT_TRUE(decodeModel(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()),
                          blocks, links));
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(blocks[0].params.size(), 1u);
  EXPECT_LT(blocks[0].params[0], -0.8f) << "the source's output is least at K = -1";
  EXPECT_GE(blocks[0].params[0], -1.0f);
}

TEST(OptimisationScreen, EscDuringTheRunStopsItAndTheSummaryCountsNothing) {
  Session s = runScript(troxProgram(), constantModel + goalAndParameter + "F3 Esc shot");
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.shots[0];
  EXPECT_GT(shot.litCount(330, 159, 630, 190), 300) << shot.pngPath << ": the summary";
}

TEST(OptimisationScreen, WaitDuringAMonteCarloRunElapsesSoTheScriptEnds) {
  // Monte Carlo never ends by itself: only the run's own key polls can let the wait pass.
  Session s = runScript(
      troxProgram(), constantModel + goalAndParameter + "F2 Down Down Enter F3 wait:500 Esc shot");
  EXPECT_EQ(s.exitCode, 0);
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.shots[0];
  EXPECT_GT(shot.litCount(330, 159, 630, 190), 300) << shot.pngPath << ": the summary";
}

TEST(OptimisationScreen, EscPutsTheEditorScreenBack) {
  Session s =
      runScript(troxProgram(), constantModel + "shot " + goalAndParameter + "Alt-F2 Esc Esc shot");
  ASSERT_GE(s.shots.size(), 2u);
  const Shot& before = s.shots[0];
  const Shot& after = s.shots[1];
  ASSERT_TRUE(after.lines.empty()) << after.pngPath;
  EXPECT_EQ(after.rgb, before.rgb) << before.pngPath << " and " << after.pngPath << " differ";
}

TEST(OptimisationScreen, EnterAfterAMethodsHelpChoosesThatMethod) {
  // F1 on "Прямой поиск" and a key to close its help: Enter then picks direct search, as it
  // does without the help (the tolerance dialog that follows is left with ESC).
  const std::string methodLine = "F8 F2 Down F1 Esc Enter Esc shot";
  Session withHelp = runScript(troxProgram(), constantModel + methodLine);
  Session direct = runScript(troxProgram(), constantModel + "F8 F2 Down Enter Esc shot");
  Session first = runScript(troxProgram(), constantModel + "F8 F2 Enter Esc shot");
  ASSERT_FALSE(withHelp.shots.empty() || direct.shots.empty() || first.shots.empty());
  const int y = 159;  // "Метод оптимизации     : ..."
  int differing = 0, againstFirst = 0;
  for (int x = 5; x <= 316; ++x)
    for (int row = y; row <= y + 7; ++row) {
      differing += withHelp.last().lit(x, row) != direct.last().lit(x, row);
      againstFirst += first.last().lit(x, row) != direct.last().lit(x, row);
    }
  EXPECT_EQ(differing, 0) << withHelp.last().pngPath << " and " << direct.last().pngPath;
  EXPECT_GT(againstFirst, 0) << "the method line names the method";
}

TEST(OptimisationScreen, EditingALimitLeavesTheTableFrameWhole) {
  // The constant source has one row: its minimum typed and left with Left, the shot shows the
  // maximum being edited. The inner frame line under the row must be whole under the minimum.
  Session s = runScript(troxProgram(), constantModel + "F8 F6 Enter \"5\" Left shot Esc Esc Esc");
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.shots[0];
  // The table's outer frame: the lowest row holding a lit run of exactly 361 pixels.
  int left = -1, bottom = -1;
  for (int y = 11; y < 148; ++y)
    for (int x = 0; x < 640;) {
      if (!shot.lit(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < 640 && shot.lit(end, y)) ++end;
      if (end - x == 361) left = x, bottom = y;
      x = end;
    }
  ASSERT_GE(bottom, 0) << shot.pngPath << ": no table frame";
  const int inner = bottom - 2;
  EXPECT_EQ(shot.litCount(left + 152, inner, left + 247, inner), 96)
      << shot.pngPath << ": the inner frame line under the minimum";
}

}  // namespace
}  // namespace trox
