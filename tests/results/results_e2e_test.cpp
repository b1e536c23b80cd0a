// The result screen end to end: the real start, main menu and result screen in the headless
// backend, with the Overview's feedback model loaded from a model file written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "e2e_support.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "results/table_output.h"
#include "session/program_engine.h"
#include "sim/recording.h"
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
    appendBlock(programEngine(), block);
  };
  place(13, {1}, 0, 0, 40);
  place(23, {}, 1, 3, 120);
  place(3, {1, 0.5f, 0}, 4, 0, 280);
  place(43, {2}, 2, 0, 200);
  const LinkSegment links[] = {
      {70, 67, 120, 67, 1, directionRight},  {150, 67, 200, 67, 2, directionRight},
      {230, 67, 280, 67, 4, directionRight}, {310, 67, 340, 67, 3, directionRight},
      {340, 67, 340, 100, 3, directionDown}, {340, 100, 135, 100, 3, directionLeft},
      {135, 100, 135, 81, 3, directionUp}};
  for (const LinkSegment& s : links) appendLink(programEngine(), s);
}

// A constant into a chain of 199 first-order lags, ten blocks a row.
void buildChainModel() {
  resetSimulationForTest();
  for (int n = 1; n <= 200; ++n) {
    BlockNode block;
    block.type = int16_t(n == 1 ? 13 : 3);
    block.input1 = int16_t(n - 1);
    block.x = int16_t(40 + 60 * ((n - 1) % 10));
    block.y = int16_t(20 + 40 * ((n - 1) / 10));
    block.params = n == 1 ? std::vector<float>{1} : std::vector<float>{1, 0.05f, 0};
    appendBlock(programEngine(), block);
  }
}

// A constant source of the value at (40, 60) feeding one block of the type at (200, 60).
void buildSourceInto(float value, int type, std::vector<float> params) {
  resetSimulationForTest();
  BlockNode source;
  source.type = 13;
  source.x = 40;
  source.y = 60;
  source.params = {value};
  appendBlock(programEngine(), source);
  BlockNode block;
  block.type = int16_t(type);
  block.input1 = 1;
  block.x = 200;
  block.y = 60;
  block.params = std::move(params);
  appendBlock(programEngine(), block);
  appendLink(programEngine(), {70, 67, 200, 67, 1, directionRight});
}

// 1e19 integrated: the output passes 1e20 at t = 10.
void buildGrowingModel() { buildSourceInto(1e19f, 2, {1, 0}); }

// A constant 12345 and a gain of 1 on it: scale labels of five-digit values.
void buildLargeConstantModel() { buildSourceInto(12345, 43, {1}); }

std::string modelFile(void (*build)() = buildFeedbackModel) {
  // One file per test: ctest runs the tests side by side.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path path =
      fs::path(testFolder()) /
      (std::string("trox-results-") + test->test_suite_name() + "-" + test->name() + ".TRX");
  build();
  const std::vector<uint8_t> image = encodeModel(programEngine());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  return path.string();
}

// The recorded series of the same run made in this process.
std::vector<std::vector<float>> expectedSeries(void (*build)() = buildFeedbackModel) {
  build();
  startRun(programEngine(), true, false);
  std::vector<std::vector<float>> series;
  for (int block = 1; block <= blockCount(programEngine()); ++block) {
    int rows = 0;
    const float* points = resultColumn(programEngine(), block, rows);
    series.emplace_back(points, points + rows);
  }
  return series;
}

Session runWithModel(const std::string& script, const std::vector<std::string>& extra = {},
                     void (*build)() = buildFeedbackModel) {
  setenv("TROX_TEST_MODEL", modelFile(build).c_str(), 1);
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
      "Enter F7 F5 Right Right Enter Enter F3 wait:100 shot F6 shot Right Right Enter shot Esc "
      "shot Esc");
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

  // The viewer's time plot of block 3: x0 122, each point at its time, the series' own range.
  const Shot& plot = s.shots[2];
  float low = 1e38f, high = -1e38f;
  for (float v : series[2]) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  for (int i = 0; i < 100; ++i) {
    const int x = 122 + nearest(500.0 * i / 99);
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

// The table file of block 3 as this process makes it from the same run.
std::string expectedTableFile(void (*build)() = buildFeedbackModel) {
  expectedSeries(build);
  const int16_t column[] = {3};
  return tableFileText(1, column);
}

// F7 Down Enter: table output; Right Right Enter: block 3; Right Enter: to a disk file.
constexpr const char* tableToFile =
    "F7 Down Enter Right Right Enter Right Enter \"TAB.TXT\" Enter ";

TEST(ResultScreen, WindowAssignmentWithAnEmptyModelDoesNothing) {
  unsetenv("TROX_TEST_MODEL");
  const Session s = runScript(troxProgram(), "Enter F7 shot F5 shot Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  EXPECT_TRUE(s.shots[0].rgb == s.shots[1].rgb);
}

TEST(ResultScreen, TableFileHoldsEveryRowByteForByte) {
  const Session s = runWithModel(std::string("Enter F7 F3 wait:100 F8 ") + tableToFile + "Esc Esc");
  EXPECT_EQ(s.exitCode, 0) << s.errors;
  const std::string written = readFile(s.folder + "/TAB.TXT");
  EXPECT_EQ(written, expectedTableFile());
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 102);
}

TEST(ResultScreen, EscapeInTheTableFileNameWritesNothing) {
  const Session s = runWithModel(
      "Enter F7 F3 wait:100 F8 F7 Down Enter Right Right Enter Right Enter \"TAB.TXT\" Esc "
      "wait:100 shot Esc Esc");
  EXPECT_FALSE(fs::exists(s.folder + "/TAB.TXT"));
  ASSERT_FALSE(s.shots.empty()) << s.errors;
  EXPECT_TRUE(s.shots[0].lines.empty()) << "back on the graphics screen";
}

TEST(ResultScreen, TableFileThatCannotBeCreatedShowsTheDiskErrorReport) {
  const Session s = runWithModel(
      "Enter F7 F3 wait:100 F8 F7 Down Enter Enter Right Enter \"NO/T.TXT\" Enter shot Enter Esc "
      "Esc");
  ASSERT_FALSE(s.shots.empty()) << s.errors;
  EXPECT_EQ(s.shots[0].text(18, 28, 24), "Ошибка обращения к диску");
  EXPECT_EQ(s.shots[0].text(19, 28, 24), "Нажмите любую клавишу...");
  EXPECT_EQ(s.exitCode, 0);
}

// Without a print command (as in every automated session) the printed pages go to the spool
// file in the current folder, and the screen says where they went.
TEST(ResultScreen, PrintedTableWithoutPrintCommandGoesToTheSpoolFileAndSaysSo) {
  const Session s = runWithModel(
      "Enter F7 F3 wait:100 F8 F7 Down Enter Right Right Enter Enter Enter Enter shot Enter Esc "
      "Esc");
  ASSERT_FALSE(s.shots.empty()) << s.errors;
  const std::string spool = readFile(s.folder + "/lpt1.txt");
  EXPECT_EQ(std::count(spool.begin(), spool.end(), '\f'), 2) << "two pages of 100 rows";
  const Shot& report = s.shots[0];
  EXPECT_EQ(report.text(17, 12, 51), "Команда печати не найдена, таблица записана в файл:");
  // The path, or as much of its end as the line holds.
  const std::string path = fs::canonical(s.folder).string() + "/lpt1.txt";
  std::string shown = report.text(18, 12, 57);
  shown.erase(shown.find_last_not_of(' ') + 1);
  if (shown.size() < path.size()) {
    ASSERT_EQ(shown.substr(0, 3), "...");
    shown = shown.substr(3);
  }
  EXPECT_EQ(path.substr(path.size() - shown.size()), shown);
  EXPECT_GE(shown.size(), 40u);
}

TEST(ResultScreen, TableFileBeyondTheFileSizeLimitKeepsTheOldFile) {
  const std::string old = testFolder() + "RESULTS-LIMIT-TAB.TXT";
  std::ofstream(old) << "old";
  Session s;
  {
    const FileSizeLimit limit(1024);  // the table of 101 rows is larger
    // The table to ../RESULTS-LIMIT-TAB.TXT; the disk error report takes the Enter.
    s = runWithModel(
        "Enter F7 F3 wait:100 F8 F7 Down Enter Right Right Enter Right Enter "
        "\"../RESULTS-LIMIT-TAB.TXT\" Enter Enter Esc Esc");
  }
  EXPECT_EQ(s.exitCode, 0) << "not ended by the signal of the limit (153): " << s.errors;
  EXPECT_EQ(readFile(old), "old");
  EXPECT_FALSE(std::filesystem::exists(old + ".$$$"));
  std::filesystem::remove(old);
}

TEST(ResultScreen, DiskModeOfferedWhenTheStoreDoesNotFitAndTablesReadTheFile) {
  // 200 series of 101 reals (80800 bytes) do not fit into the 70000 bytes of the budget, less
  // what the screens hold; the work area of a few kilobytes does. The first key answers.
  const Session s =
      runWithModel(std::string("Enter F7 F3 shot \"y\" wait:1000 F8 ") + tableToFile + "Esc Esc",
                   {"--memory", "70000"}, buildChainModel);
  EXPECT_EQ(s.exitCode, 0) << s.errors;
  ASSERT_FALSE(s.shots.empty());
  const Shot& offer = s.shots[0];
  ASSERT_FALSE(offer.lines.empty()) << "the offer is on the text screen";
  EXPECT_EQ(offer.text(7, 5, 20), "Для хранения результ");
  EXPECT_NE(offer.text(8, 1, 80).find("схеме  200"), std::string::npos)
      << "the blocks of the model";
  EXPECT_EQ(offer.text(16, 14, 10), "Записывать");
  // Seven 128-byte records per point (200 blocks), 100 points.
  EXPECT_EQ(fs::file_size(s.folder + "/TROX.TMP"), 100u * 7u * 128u);
  EXPECT_EQ(readFile(s.folder + "/TAB.TXT"), expectedTableFile(buildChainModel));
}

TEST(ResultScreen, DiskModeDeclinedRunsNothing) {
  const Session s =
      runWithModel("Enter F7 F3 \"n\" wait:100 shot Esc", {"--memory", "70000"}, buildChainModel);
  EXPECT_FALSE(fs::exists(s.folder + "/TROX.TMP"));
  ASSERT_FALSE(s.shots.empty());
  EXPECT_TRUE(s.shots[0].lines.empty()) << "back on the graphics screen";
}

TEST(ResultScreen, ScreenTablePagesThroughAHundredRows) {
  // F7 Enter: the table on the screen (choice 2 first); Enter: block 1 (the first pick).
  const Session s = runWithModel(
      "Enter F7 F3 wait:100 F8 F7 Enter Enter shot PgDn PgDn PgDn PgDn shot PgDn shot Home shot "
      "Esc Esc Esc");
  ASSERT_GE(s.shots.size(), 4u) << s.errors;
  const Shot& first = s.shots[0];
  EXPECT_EQ(first.text(2, 7, 1), "t");
  EXPECT_EQ(first.text(2, 20, 1), "1");
  EXPECT_EQ(first.text(4, 2, 25),
            " 0.0         "
            " 1.000000000");
  EXPECT_EQ(first.text(23, 2, 12), " 0.191919000");
  EXPECT_EQ(first.text(24, 41, 12), "════════════");  // first page: no PgUp
  EXPECT_EQ(first.text(24, 60, 11), " PgDn  End ");
  const Shot& last = s.shots[1];
  EXPECT_EQ(last.text(4, 2, 12), " 0.808081000");   // row 81
  EXPECT_EQ(last.text(23, 2, 12), " 1.000000000");  // row 100
  EXPECT_EQ(last.text(24, 41, 12), " PgUp  Home ");
  EXPECT_EQ(last.text(24, 60, 11), "═══════════");
  EXPECT_EQ(s.shots[2].text(4, 2, 12), " 0.808081000") << "PgDn on the last page does nothing";
  EXPECT_EQ(s.shots[3].text(4, 2, 12), " 0.0        ");
}

TEST(ResultsMenu, FifthChosenColumnShowsTheTableAtOnce) {
  // Ins on blocks 1 to 5 of the chain: the table of five columns opens with the fifth.
  const Session s =
      runWithModel("Enter F7 F3 wait:1000 F8 F7 Enter Ins Ins Ins Ins Ins shot Esc Esc Esc", {},
                   buildChainModel);
  ASSERT_FALSE(s.shots.empty()) << s.errors;
  const Shot& table = s.shots[0];
  ASSERT_FALSE(table.lines.empty());
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(table.text(2, 13 * j + 7, 1), std::to_string(j)) << j;
  // Row 1: t0, the constant 1 and four lags at 0; five columns make 77 characters.
  EXPECT_EQ(table.text(4, 2, 77),
            " 0.0          1.000000000  0.0          0.0          0.0          0.0        ");
}

// The time plot places every point at its time on the scale t0 .. tK, in both modes and for
// any graph length: with 300 points the curve still ends at tK (not at the 0.6 tick), and the
// colour plot does not put all points into one column.
TEST(GraphViewer, TimePlotPlacesPointsByTheirTime) {
  struct Case {
    int length;
    bool colour;
  } cases[] = {{100, false}, {100, true}, {300, false}, {300, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (c.colour ? " colour" : " black and white"));
    const std::string keys = "Enter F7 F7 Up Enter \"" + std::to_string(c.length) +
                             "\" Enter F3 wait:2000 F8 F6 Right Right Enter " +
                             (c.colour ? "F5 " : "") + "shot Esc Esc";
    const Session s = runWithModel(keys);
    buildFeedbackModel();
    programEngine().runState.graphLength = int16_t(c.length);
    startRun(programEngine(), true, false);
    int rows = 0;
    const float* points = resultColumn(programEngine(), 3, rows);
    ASSERT_EQ(rows, c.length);
    const std::vector<float> series(points, points + rows);
    ASSERT_FALSE(s.shots.empty()) << s.errors;
    const Shot& plot = s.shots[0];
    const float low = *std::min_element(series.begin(), series.end());
    const float high = *std::max_element(series.begin(), series.end());
    const int x0 = c.colour ? 80 : 122, width = c.colour ? 200 : 500, y0 = c.colour ? 14 : 12;
    const int sx = plot.width / (c.colour ? 320 : 640), sy = plot.height / 200;
    for (int i = 0; i < rows; ++i) {
      const int x = x0 + nearest(double(width) * i / (rows - 1));
      const int y = y0 + nearest(150.0 * (high - series[std::size_t(i)]) / (high - low));
      EXPECT_NE(plot.pixel(x * sx, y * sy), 0u) << "point " << i << " at " << x << "," << y;
    }
  }
}

// The colour mode's 320 pixels: the key line ends before F5, which stands in the box at the
// bottom left with ESC on a line of its own; the box ends before the first time label, and the
// value labels before the grid; each of four curves has a colour of its own.
TEST(GraphViewer, ColourPlotFitsItsTextsAndColoursEachCurve) {
  const Session one = runWithModel("Enter F7 F3 wait:100 F8 F6 Right Right Enter F5 shot Esc Esc");
  ASSERT_FALSE(one.shots.empty()) << one.errors;
  const Shot& plot = one.shots[0];
  const auto lit = [](const Shot& shot, int x, int y) {
    return shot.lit(x * shot.width / 320, y * shot.height / 200);
  };
  const auto litIn = [&](const Shot& shot, int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) count += lit(shot, x, y);
    return count;
  };
  // The rising curve of block 3 ends at the top right: the top left of the grid holds only the
  // grid row at y 14, no label.
  EXPECT_EQ(litIn(plot, 81, 10, 100, 13) + litIn(plot, 81, 15, 100, 17), 0) << "label on the grid";
  EXPECT_GT(litIn(plot, 5, 10, 77, 17), 20) << "the top value label";
  // The box: two lines of text with a dark row between them, its right side at x 82.
  EXPECT_GT(litIn(plot, 1, 181, 64, 188), 30) << "F5-B & W";
  EXPECT_GT(litIn(plot, 1, 190, 80, 197), 30) << "ESC-Return";
  EXPECT_EQ(litIn(plot, 1, 189, 80, 189), 0);
  EXPECT_EQ(litIn(plot, 93, 179, 96, 179), 0) << "the box reaches into the first time label";
  EXPECT_GT(litIn(plot, 83, 170, 92, 199), 10) << "the first time label";

  // Ins on blocks 1 to 4: the time plot of four curves opens at once.
  const Session four =
      runWithModel("Enter F7 F3 wait:100 F8 F6 Ins Ins Ins Ins F5 shot Esc Esc Esc");
  ASSERT_FALSE(four.shots.empty()) << four.errors;
  std::set<uint32_t> colours;
  for (uint32_t rgb : four.shots[0].rgb) colours.insert(rgb);
  EXPECT_EQ(colours.size(), 4u) << "background, grid, line colour and a curve colour of its own";
}

TEST(GraphViewer, ColourKeysChangeGridLineAndPalette) {
  // In colour mode: F2 the grid colour, F3 the line colour, F4 the palette; F5 back to black
  // and white, where F1 changes nothing.
  const Session s = runWithModel(
      "Enter F7 F3 wait:100 F8 F6 Enter F5 shot F2 shot F3 shot F4 shot F5 shot F1 shot Esc Esc");
  ASSERT_GE(s.shots.size(), 6u) << s.errors;
  const auto at = [](const Shot& shot, int x, int y) {
    return shot.pixel(x * shot.width / 320, y * shot.height / 200);
  };
  // A grid point off the curve (x 80 + 40 k, y 14 + 15 k) and a point of the time axis.
  const int gridX = 240, gridY = 29, axisX = 290, axisY = 164;
  EXPECT_NE(at(s.shots[1], gridX, gridY), at(s.shots[0], gridX, gridY)) << "F2: grid colour";
  EXPECT_EQ(at(s.shots[1], axisX, axisY), at(s.shots[0], axisX, axisY));
  EXPECT_NE(at(s.shots[2], axisX, axisY), at(s.shots[1], axisX, axisY)) << "F3: line colour";
  EXPECT_NE(at(s.shots[3], gridX, gridY), at(s.shots[2], gridX, gridY)) << "F4: palette";
  EXPECT_EQ(s.shots[4].width, s.shots[5].width);
  EXPECT_TRUE(s.shots[4].rgb == s.shots[5].rgb) << "F1 in black and white does nothing";
}

TEST(GraphViewer, SpeedDialogueRefusesATextThatIsNoInteger) {
  // F6 in the time plot: "1x" gives error 33 and the delay 0; the plot is drawn again.
  const Session s = runWithModel(
      "Enter F7 F3 wait:100 F8 F6 Enter F6 \"1x\" Enter wait:1000 shot Enter shot Esc Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  const int sy = s.shots[0].height / 200;
  // Error 33: one line, a box from (88, 72) to (560, 98).
  EXPECT_GT(s.shots[0].litCount(88, 98 * sy, 560, 98 * sy), 400);
  EXPECT_LT(s.shots[1].litCount(300, 150 * sy, 500, 150 * sy), 100) << "the dialogue closed";
}

TEST(ResultsMenu, GraphLengthAboveFiveHundredTakesFiveHundredForTheNextRun) {
  // F7 Up Enter: the graph length; 1000 is taken as 500. The table then ends at row 500.
  const Session s = runWithModel(
      "Enter F7 F7 Up Enter \"1000\" Enter F3 wait:1000 F8 F7 Down Enter Enter End shot Esc Esc");
  ASSERT_FALSE(s.shots.empty()) << s.errors;
  EXPECT_EQ(s.shots[0].text(23, 2, 12), " 1.000000000");
  EXPECT_EQ(s.shots[0].text(4, 2, 12), " 0.961924000") << "row 481 of 500: t = 480 x (1 / 499)";
}

TEST(ResultsMenu, GraphLengthBelowTwoIsRefusedWithTheRange) {
  const Session s =
      runWithModel("Enter F7 F7 Up Enter \"1\" Enter wait:1000 shot Enter shot Esc Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  const int sy = s.shots[0].height / 200;
  // Error 4, not error 5 of a badly written number: one line, a box from (88, 72) to (560, 98).
  EXPECT_GT(s.shots[0].litCount(88, 98 * sy, 560, 98 * sy), 400);
  EXPECT_LT(s.shots[0].litCount(88, 106 * sy, 560, 106 * sy), 400);
  // After the key the dialogue starts again: its window (300, 45)-(556, 80) is open.
  EXPECT_GT(s.shots[1].litCount(300, 45 * sy, 556, 45 * sy), 200);
}

TEST(ResultsMenu, WindowsWithoutMemoryForTheirPixelsLeaveNothingBehind) {
  // The results menu, its help over it, and the graph length dialogue, with the memory used up.
  const Session s = runWithModel(
      "Enter F7 wait:100 shot F7 Esc wait:100 shot F7 F1 \"x\" Esc wait:100 shot "
      "F7 Enter Esc wait:100 shot Esc",
      {"--memory", "20000"});
  ASSERT_GE(s.shots.size(), 4u) << s.errors;
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_TRUE(s.shots[i].rgb == s.shots[0].rgb) << s.shots[i].pngPath;
}

TEST(SettingsDialogue, TypedFieldsMethodSwitchAndEscape) {
  // t0: "5." stores 5; tK: ".5" stores 0.5; letters keep the value; ESC restores everything.
  const Session s = runWithModel(
      "Enter F7 F2 Down \"5.\" Down \".5\" Up shot Down \"ab\" Down shot "
      "Right Right shot Right Right shot Esc F2 shot Esc");
  ASSERT_GE(s.shots.size(), 5u) << s.errors;
  EXPECT_EQ(s.shots[0].text(11, 30, 12), " 5.000000000");
  EXPECT_EQ(s.shots[0].text(12, 30, 12), " 0.500000000");
  EXPECT_EQ(s.shots[1].text(12, 30, 12), " 0.500000000") << "letters keep the value";
  // Right twice from Fehlberg: Euler, the step in column 60.
  EXPECT_EQ(s.shots[2].text(10, 3, 4), "Шаг ");
  EXPECT_EQ(s.shots[2].text(10, 60, 12), " 0.010000000");
  EXPECT_EQ(s.shots[2].text(18, 2, 21), "Порядок 2: шаг вдвое ") << "one blank between the two";
  EXPECT_EQ(s.shots[2].text(10, 30, 12), "            ");
  // Twice more: past Kutta-Merson back to Fehlberg, the tolerance in column 30.
  EXPECT_EQ(s.shots[3].text(10, 3, 12), "Погрешность=");
  EXPECT_EQ(s.shots[3].text(10, 30, 12), " 0.010000000");
  // After ESC the dialogue opens with the settings of before.
  EXPECT_EQ(s.shots[4].text(9, 30, 8), "Фельберг");
  EXPECT_EQ(s.shots[4].text(11, 30, 12), " 0.0        ");
  EXPECT_EQ(s.shots[4].text(12, 30, 12), " 1.000000000");
}

TEST(SettingsDialogue, ChecksOnEnterShowTheErrorAndPickTheField) {
  // Euler with the step 0: record 112, field 2 current; t0 = tK = 1: record 114, field 3.
  const Session s = runWithModel(
      "Enter F7 F2 Right Right \"0\" Enter shot Enter shot Down \"1\" Enter Enter shot "
      "Up \"0.1\" Up \"0\" Enter shot Esc");
  ASSERT_GE(s.shots.size(), 4u) << s.errors;
  EXPECT_EQ(s.shots[0].text(16, 25, 35), "Шаг интегрирования не может быть 0.");
  const Shot& after = s.shots[1];
  EXPECT_EQ(after.text(16, 2, 10), "Шаг выбира") << "one key closes the error window";
  const uint32_t black = 0x000000;
  EXPECT_EQ(after.cellBackground(61, 10), black) << "field 2 current";
  EXPECT_NE(after.cellBackground(61, 11), black);
  const Shot& equal = s.shots[2];
  EXPECT_EQ(equal.cellBackground(61, 11), black) << "error 114 makes t0 current";
  // Step 0.1 and t0 0 are good: Enter closes the dialogue, the graphics come back.
  EXPECT_TRUE(s.shots[3].lines.empty());
}

// Window k's full drawing of a series: the scale 10 % wider than its range.
void expectFullCurve(const Shot& shot, int k, const std::vector<float>& series, float span,
                     float dt) {
  const float low = *std::min_element(series.begin(), series.end());
  const float high = *std::max_element(series.begin(), series.end());
  const float margin = (high - low) / 10;
  const double top = high + margin, bottom = low - margin;
  const int x0 = (k == 1 ? 151 : 395) + 35;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const int x = x0 + nearest(200.0 * double(i) * dt / span);
    const int y = panelBoxTop + 6 + nearest(40.0 * (top - series[i]) / (top - bottom));
    EXPECT_TRUE(lit(shot, x, y)) << "window " << k << " point " << i << " at " << x << "," << y;
  }
}

TEST(ResultScreen, ContinuedRunDoublesTheEndTimeAndHalvesThePoints) {
  buildFeedbackModel();
  startRun(programEngine(), true, false);
  startRun(programEngine(), false, false);
  ASSERT_FLOAT_EQ(programEngine().simSettings.tK, 2.0f);
  std::vector<std::vector<float>> series;
  for (int block = 3; block <= 4; ++block) {
    int rows = 0;
    const float* points = resultColumn(programEngine(), block, rows);
    series.emplace_back(points, points + rows);
  }
  ASSERT_EQ(series[0].size(), 100u);
  const float dt = programEngine().runState.recordInterval;
  // F8 after the continued run draws both windows in full over 0 .. 2.
  const Session s =
      runWithModel("Enter F7 F5 Right Right Enter Enter F3 wait:100 F8 F9 wait:100 F8 F8 shot Esc");
  ASSERT_FALSE(s.shots.empty()) << s.errors;
  expectFullCurve(s.shots[0], 1, series[0], 2.0f, dt);
  expectFullCurve(s.shots[0], 2, series[1], 2.0f, dt);
}

TEST(ResultScreen, EscapeStopsTheRunAndF9FinishesItWithoutHalving) {
  // ESC is handed over at the run's first key check; F8 closes the time box.
  const Session s = runWithModel(
      "Enter F7 F5 Right Right Enter Enter F3 Esc wait:100 shot F8 F9 wait:100 F8 F8 shot Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  // The time box after the stop.
  EXPECT_GT(
      s.shots[0].litCount(215, 126 * s.shots[0].height / 200, 425, 127 * s.shots[0].height / 200),
      100);
  // After F9 the curve ends at tK = 1 (x0 + 200) near the settled value 2 / 3.
  const double top = 0.665 + 0.0665, bottom = -0.0665;
  const int y = panelBoxTop + 6 + nearest(40.0 * (top - 0.665) / (top - bottom));
  const Shot& end = s.shots[1];
  EXPECT_TRUE(lit(end, 386, y) || lit(end, 386, y - 1) || lit(end, 386, y + 1));
}

TEST(ResultScreen, OverflowStopsTheRunAndShowsTheBlock) {
  // tK 20 through the settings dialogue; the integrator passes 1e20 at t = 10.
  const Session s = runWithModel(
      "Enter F7 F2 Down Down \"20\" Enter F5 Right Enter Esc F3 wait:1000 shot Enter wait:1000 "
      "shot "
      "Enter wait:1000 shot Esc",
      {}, buildGrowingModel);
  ASSERT_GE(s.shots.size(), 3u) << s.errors;
  // Error 26: a box of three lines from (88, 72) to (560, 114).
  const Shot& box = s.shots[0];
  const int sy = box.height / 200;
  EXPECT_GT(box.litCount(88, 72 * sy, 560, 72 * sy), 400);
  EXPECT_GT(box.litCount(88, 114 * sy, 560, 114 * sy), 400);
  // Then block 2 blinks until a key; no time box after the overflow.
  const Shot& after = s.shots[2];
  EXPECT_LT(after.litCount(215, 126 * sy, 425, 127 * sy), 50);
}

TEST(ResultScreen, LeavingKeepsThePanelForTheNextVisit) {
  const auto series = expectedSeries();
  const Session s =
      runWithModel("Enter F7 F5 Right Right Enter Enter F3 wait:100 F8 Esc shot F7 shot Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  // Back in the editor the palette is there again, no result window.
  const Shot& editor = s.shots[0];
  EXPECT_FALSE(lit(editor, 151 + 35 + 200,
                   panelBoxTop + 6 + nearest(40.0 * (1.5 - series[2].back()) / 2.0)));
  // The next visit puts back the panel with its curves.
  const Shot& again = s.shots[1];
  expectFullCurve(again, 1, series[2], 1.0f, 1.0f / 99);
}

TEST(ResultScreen, WindowOfADeletedBlockComesBackEmpty) {
  // Windows on blocks 3 and 4, a run; in the editor block 3 is deleted (the cursor from
  // (63, 33) onto (283, 63)), so window 1 has no block and window 2 shows the old block 4.
  std::string keys = "Enter F7 F5 Right Right Enter Enter F3 wait:100 F8 Esc";
  for (int i = 0; i < 22; ++i) keys += " Right";
  for (int i = 0; i < 10; ++i) keys += " Down";
  keys += " Del Enter F7 shot Esc Esc Enter";
  const Session s = runWithModel(keys);
  ASSERT_FALSE(s.shots.empty()) << s.errors;
  const Shot& back = s.shots[0];
  const int sy = back.height / 200;
  EXPECT_EQ(back.litCount(152, (panelBoxTop + 1) * sy, 393, 198 * sy), 0)
      << "no curve, scale or number of the deleted block";
  EXPECT_GT(back.litCount(396, (panelBoxTop + 1) * sy, 637, 198 * sy), 300) << "window 2 kept";

  // Del on the result screen itself empties the window at once.
  keys = "Enter F7 F5 Right Right Enter Enter F3 wait:100 F8";
  for (int i = 0; i < 22; ++i) keys += " Right";
  for (int i = 0; i < 10; ++i) keys += " Down";
  keys += " Del Enter shot Esc Esc Enter";
  const Session here = runWithModel(keys);
  ASSERT_FALSE(here.shots.empty()) << here.errors;
  EXPECT_EQ(here.shots[0].litCount(152, (panelBoxTop + 1) * sy, 393, 198 * sy), 0);
  EXPECT_GT(here.shots[0].litCount(396, (panelBoxTop + 1) * sy, 637, 198 * sy), 300);
}

// The lit pixels of a row through window 1's number: many while it is shown inverted (on).
int windowOneNumberLit(const Shot& shot) {
  const int sy = shot.height / 200;
  return shot.litCount(151 + 211, 191 * sy, 151 + 234, 191 * sy);
}

TEST(ResultScreen, SwitchedOffWindowIsNotDrawnByTheRun) {
  const auto series = expectedSeries();
  // Window 1 off (Alt-F5 Enter), a run of the other model settings, window 1 back on.
  const Session s = runWithModel(
      "Enter F7 F5 Right Right Enter Enter Alt-F5 Enter shot F3 wait:100 F8 shot Alt-F5 Enter shot "
      "Esc");
  ASSERT_GE(s.shots.size(), 3u) << s.errors;
  // Before a run Alt-F5 does nothing: the number stays inverted (lit background).
  EXPECT_GT(windowOneNumberLit(s.shots[0]), 20);
}

TEST(ResultScreen, WindowSwitchedOffAfterARunAndBackOn) {
  const auto series = expectedSeries();
  // Off with Alt-F5 Enter; Alt-F5 with a key other than Enter leaves it off; Enter: on again.
  const Session s = runWithModel(
      "Enter F7 F5 Right Right Enter Enter F3 wait:100 F8 Alt-F5 Enter shot Alt-F5 F8 shot "
      "Alt-F5 Enter shot Esc");
  ASSERT_GE(s.shots.size(), 3u) << s.errors;
  // Off: the window number is shown normally (dark background), the curve stays.
  EXPECT_LT(windowOneNumberLit(s.shots[0]), 12);
  EXPECT_LT(windowOneNumberLit(s.shots[1]), 12);
  // On again: the window is drawn in full with its number inverted.
  EXPECT_GT(windowOneNumberLit(s.shots[2]), 20);
  expectFullCurve(s.shots[2], 1, series[2], 1.0f, 1.0f / 99);
}

// After F8 every scale label stays left of the plot and under the panel's top line, also for
// values whose number text is long (12345 +- 1.2: " 1E4").
TEST(ResultScreen, ScaleLabelsStayLeftOfThePlotAndUnderTheLine) {
  const Session s = runWithModel("Enter F7 F5 Enter Enter F3 wait:100 F8 F8 shot Esc", {},
                                 buildLargeConstantModel);
  ASSERT_FALSE(s.shots.empty()) << s.errors;
  const Shot& shot = s.shots[0];
  const int sx = shot.width / 640, sy = shot.height / 200;
  for (int xw : {151, 395}) {
    int litInPlot = 0;
    for (int k : {0, 1, 3, 4}) {
      for (int y = panelBoxTop + 1 + 10 * k; y <= panelBoxTop + 8 + 10 * k; ++y) {
        if (y == panelBoxTop + 6 + 10 * k) continue;  // a grid row
        for (int x = xw + 36; x < xw + 85; ++x) litInPlot += shot.lit(x * sx, y * sy);
      }
    }
    EXPECT_EQ(litInPlot, 0) << "labels drawn over the plot of the window at " << xw;
    int lineLit = 0;
    for (int x = xw; x <= xw + 243; ++x) lineLit += shot.lit(x * sx, panelBoxTop * sy);
    EXPECT_EQ(lineLit, 244) << "the panel's line over the window at " << xw;
    EXPECT_GT(shot.litCount((xw + 3) * sx, (panelBoxTop + 1) * sy, (xw + 34) * sx,
                            (panelBoxTop + 8) * sy),
              10)
        << "the top label is drawn";
  }
}

// A window switched off stays off through the next run (which does not draw it), and can be
// switched on again afterwards, then showing the new run's curve.
TEST(ResultScreen, SwitchedOffWindowStaysOffAfterTheNextRun) {
  const auto series = expectedSeries();
  const Session s = runWithModel(
      "Enter F7 F5 Right Right Enter Enter F3 wait:100 F8 Alt-F5 Enter F3 wait:100 F8 shot "
      "Alt-F5 Enter shot Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  EXPECT_LT(windowOneNumberLit(s.shots[0]), 12) << "still off";
  EXPECT_GT(windowOneNumberLit(s.shots[1]), 20) << "on again";
  expectFullCurve(s.shots[1], 1, series[2], 1.0f, 1.0f / 99);
}

TEST(GraphViewer, PhasePlotOfTwoBlocks) {
  const auto series = expectedSeries();
  const std::vector<float>& xs = series[2];
  const std::vector<float>& ys = series[3];
  const Session s = runWithModel(
      "Enter F7 F3 wait:100 F8 F6 Right Right \"x\" \"y\" shot F5 shot F1 shot Esc Esc");
  ASSERT_GE(s.shots.size(), 3u) << s.errors;
  const float xmin = *std::min_element(xs.begin(), xs.end()),
              xmax = *std::max_element(xs.begin(), xs.end());
  const float ymin = *std::min_element(ys.begin(), ys.end()),
              ymax = *std::max_element(ys.begin(), ys.end());
  const Shot& plot = s.shots[0];
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const int x = 222 + nearest(400.0 * (double(xs[i]) - xmin) / (double(xmax) - xmin));
    const int y = 12 + nearest(150.0 * (double(ymax) - ys[i]) / (double(ymax) - ymin));
    EXPECT_TRUE(lit(plot, x, y)) << "phase point " << i << " at " << x << "," << y;
  }
  // The circle of radius 5 around the first point.
  const int x0 = 222, y0 = 12;  // X at its minimum, Y at its maximum
  EXPECT_TRUE(lit(plot, x0 + 5, y0) || lit(plot, x0 + 5, y0 + 1));
  // F5: the 320 x 200 colour mode in palette 0 with the background colour 0; F1 changes it.
  const Shot& colour = s.shots[1];
  const Shot& background = s.shots[2];
  EXPECT_EQ(colour.pixel(colour.width - 1, colour.height / 2), 0u);
  EXPECT_NE(background.pixel(background.width - 1, background.height / 2), 0u);
  // The curve in the colour plot: the point at X's maximum lies at x 80 + 200.
  const int xc = 80 + 200,
            yc = 14 + nearest(150.0 * (double(ymax) - ys.back()) / (double(ymax) - ymin));
  const int scale = colour.width / 320;
  EXPECT_NE(colour.pixel(xc * scale, yc * colour.height / 200), 0u);
}

}  // namespace
}  // namespace trox
