#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>

#include "batch/model_json.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "run_batch.h"
#include "session/program_engine.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim/recording.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

// A constant 2 into an integrator (K = 1, Y0 = 0): the output is 2 (t - t0) exactly.
constexpr const char* rampModel =
    R"({"blocks":[{"type":13,"params":[2]},{"type":2,"input1":1,"params":[1,0]}]})";

// Splits the first line off as the header and turns every further line into floats. On empty
// output the header stays as the caller passed it and no rows come back. strtof reads a cell that
// is not a number as 0.
std::vector<std::vector<float>> csvRows(const std::string& out, std::string& header) {
  std::vector<std::string> lines = linesOf(out);
  std::vector<std::vector<float>> rows;
  if (lines.empty()) return rows;
  header = lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<float> row;
    std::stringstream cells(lines[i]);
    std::string cell;
    while (std::getline(cells, cell, ',')) row.push_back(std::strtof(cell.c_str(), nullptr));
    rows.push_back(row);
  }
  return rows;
}

TEST(SimulateCommand, RampIsRecordedAtEveryPointByEachMethod) {
  struct Case {
    const char* method;
    const char* t0;
    const char* tk;
    float from, to;
  };
  // The last case integrates backwards: from 1 to 0 the spacing is -0.25 and the ramp falls from 0
  // to -2.
  const Case cases[] = {{"1", "0", "1", 0, 1},
                        {"2", "1", "3", 1, 3},
                        {"3", "0", "2", 0, 2},
                        {"4", "0", "1", 0, 1},
                        {"3", "1", "0", 1, 0}};
  for (const Case& c : cases) {
    const fs::path dir = testDirectory();
    writeFileText(dir / "ramp.json", rampModel);
    const BatchResult result = runBatch({"simulate", "ramp.json", "--method", c.method, "--t0",
                                         c.t0, "--tk", c.tk, "--points", "5"},
                                        dir);
    const std::string label = std::string("method ") + c.method + " from " + c.t0 + " to " + c.tk;
    ASSERT_EQ(result.exitCode, 0) << label << ": " << result.err;
    EXPECT_TRUE(result.err.empty()) << label;
    std::string header;
    const auto rows = csvRows(result.out, header);
    EXPECT_EQ(header, "t,b1,b2") << label;
    ASSERT_EQ(rows.size(), 5u) << label;
    // Five points enclose four intervals. The spacings that result, 0.25, 0.5 and -0.25, are exact
    // in binary, so the times can be compared with EXPECT_EQ while the integrated value gets a
    // tolerance.
    const float delta = (c.to - c.from) / 4;
    for (int i = 0; i < 5; ++i) {
      ASSERT_EQ(rows[i].size(), 3u) << label;
      EXPECT_EQ(rows[i][0], c.from + float(i) * delta) << label << " row " << i;
      EXPECT_EQ(rows[i][1], 2.0f) << label;
      EXPECT_NEAR(rows[i][2], 2 * (rows[i][0] - c.from), 1e-5) << label << " row " << i;
    }
  }
}

TEST(SimulateCommand, LastRowIsAtEndTimeWhenIntervalsDoNotAddUpExactly) {
  struct Case {
    std::vector<std::string> options;
    std::size_t rows;
    float tK;
  };
  const Case cases[] = {
      {{"--points", "101", "--tk", "2", "--method", "3", "--step", "0.0005"}, 101, 2},
      {{"--points", "100", "--tk", "3"}, 100, 3},
      {{"--points", "42", "--tk", "1"}, 42, 1}};  // 41 x (1 / 41) is 0.99999994
  for (const Case& c : cases) {
    const fs::path dir = testDirectory();
    writeFileText(dir / "ramp.json", rampModel);
    std::vector<std::string> args = {"simulate", "ramp.json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const BatchResult result = runBatch(args, dir);
    ASSERT_EQ(result.exitCode, 0) << c.tK << ": " << result.err;
    std::string header;
    const auto rows = csvRows(result.out, header);
    ASSERT_EQ(rows.size(), c.rows) << "tK " << c.tK;
    EXPECT_EQ(rows.back()[0], c.tK);
    EXPECT_LT(rows[c.rows - 2][0], c.tK);
  }
}

TEST(SimulateCommand, ValuesAreThoseOfResultScreenRunBitForBit) {
  // A model with noise (the program-wide generator) and memory blocks.
  const std::string model = R"({"blocks":[
    {"type":21,"params":[-1,1]},
    {"type":24,"input1":1,"input2":4},
    {"type":41,"input1":2,"params":[-1e38]},
    {"type":3,"input1":2,"params":[2,0.3,0.1]}]})";
  const fs::path dir = testDirectory();
  writeFileText(dir / "noise.json", model);
  const BatchResult result =
      runBatch({"simulate", "noise.json", "--method", "1", "--tk", "2", "--points", "40"}, dir);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string header;
  const auto rows = csvRows(result.out, header);

  // The same run in this process, started as the result screen's F3 starts it.
  static EngineHost quietHost;
  startProgramEngine(quietHost);
  std::string problem;
  ASSERT_TRUE(modelFromJson(model, programEngine().modelStore.blocks,
                            programEngine().modelStore.links, problem))
      << problem;
  programEngine().simSettings.integrationMethod = methodKuttaMerson;
  programEngine().simSettings.tK = 2;
  programEngine().runState.graphLength = 40;
  startRun(programEngine(), true, false);
  ASSERT_EQ(rows.size(), 40u);
  for (int block = 1; block <= 4; ++block) {
    int count = 0;
    const float* series = resultColumn(programEngine(), block, count);
    ASSERT_EQ(count, 40);
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(rows[i][block], series[i]) << "block " << block << " point " << i;
    }
  }
  resetRunState(programEngine());
  resetModel(programEngine());
}

TEST(SimulateCommand, JsonHoldsSameValuesAsCsvForChosenBlocks) {
  const fs::path dir = testDirectory();
  const std::string model = (examplesDirectory() / "feedback.json").string();
  // Asking for 3 before 1 shows that the columns follow the order of the option and not the block
  // numbers: column 1 is block 3 and column 2 is block 1.
  const BatchResult csv = runBatch({"simulate", model, "--points", "11", "--blocks", "3,1"}, dir);
  const BatchResult json =
      runBatch({"simulate", model, "--points", "11", "--blocks", "3,1", "--format", "json"}, dir);
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  ASSERT_EQ(json.exitCode, 0) << json.err;
  std::string header;
  const auto rows = csvRows(csv.out, header);
  EXPECT_EQ(header, "t,b3,b1");
  // With exceptions switched off, malformed text gives a discarded value, which the next line can
  // report together with the output.
  const Json document = Json::parse(json.out, nullptr, false);
  ASSERT_FALSE(document.is_discarded()) << json.out;
  EXPECT_EQ(document["runError"], 0);
  ASSERT_EQ(rows.size(), 11u);
  ASSERT_EQ(document["t"].size(), 11u);
  ASSERT_EQ(document["blocks"].size(), 2u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(document["t"][i].get<float>(), rows[i][0]) << i;
    EXPECT_EQ(document["blocks"]["3"][i].get<float>(), rows[i][1]) << i;
    EXPECT_EQ(document["blocks"]["1"][i].get<float>(), rows[i][2]) << i;
  }
  // The loop settles towards the closed-loop gain 2 / (1 + 2).
  EXPECT_NEAR(rows.back()[1], 2.0f / 3, 0.01);
}

TEST(SimulateCommand, OverflowPrintsWhatWasRecordedAndExits4) {
  const fs::path dir = testDirectory();
  // 1e19 integrated: the output passes 1e20 at t = 10.
  writeFileText(dir / "grow.json",
                R"({"blocks":[{"type":13,"params":[1e19]},{"type":2,"input1":1,"params":[1,0]}]})");
  // 21 points over 20 time units lie 1 apart, and a step of 0.25 reaches each of them in four
  // steps. The integral at t = 10 is 10 * 1e19 = 1e20, still within the limit, so the eleventh row
  // is the last.
  const BatchResult result = runBatch(
      {"simulate", "grow.json", "--tk", "20", "--points", "21", "--method", "3", "--step", "0.25"},
      dir);
  EXPECT_EQ(result.exitCode, 4);
  const auto lines = linesOf(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_EQ(lines[0].rfind("error 26 block 2:", 0), 0u) << lines[0];
  std::string header;
  const auto rows = csvRows(result.out, header);
  ASSERT_EQ(rows.size(), 11u) << result.out;  // t = 0 .. 10; the overflow comes after
  EXPECT_EQ(rows.back()[0], 10.0f);
  EXPECT_LE(rows.back()[2], 1e20f);
}

TEST(SimulateCommand, StepSizeFailureExits4WithError24) {
  const fs::path dir = testDirectory();
  // A time constant far below the smallest step the time 1000 allows.
  writeFileText(
      dir / "stiff.json",
      R"({"blocks":[{"type":13,"params":[1]},{"type":3,"input1":1,"params":[1,1e-6,0]}]})");
  // Neighbouring floats near 1000 are about 6e-5 apart, some sixty times the time constant of
  // 1e-6.
  const BatchResult result =
      runBatch({"simulate", "stiff.json", "--t0", "1000", "--tk", "1001", "--points", "3"}, dir);
  EXPECT_EQ(result.exitCode, 4);
  const auto lines = linesOf(result.err);
  ASSERT_EQ(lines.size(), 1u) << result.err;
  EXPECT_EQ(lines[0].rfind("error 24:", 0), 0u) << lines[0];
  EXPECT_EQ(linesOf(result.out).size(), 2u) << result.out;  // header and the point at t0
}

TEST(SimulateCommand, FixedStepFailsWithError25OnlyWhereTheEndSnapCannotFinish) {
  struct Case {
    const char* t0;
    const char* tk;
    int exitCode;
    const char* error;  // start of the one error line, or empty
  };
  // From 100000 a step of 0.001 is lost in rounding, yet the interval is shorter than the
  // snap distance 1.0E-5 t; from 1E7 the intervals of 256 are not.
  const Case cases[] = {{"100000", "100000.01", 0, ""}, {"1e7", "10000512", 4, "error 25:"}};
  for (const Case& c : cases) {
    for (const char* method : {"3", "4"}) {
      const fs::path dir = testDirectory();
      writeFileText(dir / "ramp.json", rampModel);
      const BatchResult result = runBatch({"simulate", "ramp.json", "--method", method, "--step",
                                           "0.001", "--t0", c.t0, "--tk", c.tk, "--points", "2"},
                                          dir);
      EXPECT_EQ(result.exitCode, c.exitCode) << c.t0 << " method " << method << ": " << result.err;
      if (c.exitCode == 0) {
        EXPECT_EQ(result.err, "") << c.t0;
        EXPECT_EQ(linesOf(result.out).size(), 3u) << "header, t0 and tk: " << result.out;
      } else {
        ASSERT_EQ(linesOf(result.err).size(), 1u) << result.err;
        EXPECT_EQ(result.err.rfind(c.error, 0), 0u) << result.err;
      }
    }
  }
}

TEST(SimulateCommand, StepBudgetStopsRunThatWouldTakeTooLong) {
  const fs::path dir = testDirectory();
  writeFileText(dir / "ramp.json", rampModel);
  const BatchResult result = runBatch(
      {"simulate", "ramp.json", "--method", "2", "--max-steps", "5", "--points", "11"}, dir);
  EXPECT_EQ(result.exitCode, 4);
  EXPECT_EQ(
      linesOf(result.err),
      std::vector<std::string>{"error 0: run stopped after 5 integration steps (--max-steps)"});
  std::string header;
  const auto rows = csvRows(result.out, header);
  // Only bounds are checked, because the number of points reached in five steps depends on how the
  // method chooses its steps. At least one point after the start must be there, and the table must
  // be incomplete.
  EXPECT_GE(rows.size(), 2u);
  EXPECT_LT(rows.size(), 11u);
}

// A crash would show as 128 plus the signal, 139 for signal 11 for instance, which is none of the
// exit codes accepted below.
TEST(SimulateCommand, AnyModelFileEndsWithoutCrash) {
  const fs::path dir = testDirectory();
  const BatchResult good =
      runBatch({"convert", (examplesDirectory() / "feedback.json").string(), "GOOD.TRX"}, dir);
  ASSERT_EQ(good.exitCode, 0) << good.err;
  const std::vector<uint8_t> image = readFileBytes(dir / "GOOD.TRX");
  // Every prefix of a good file is a short file.
  for (std::size_t length = 0; length < image.size(); length += 3) {
    // Lengths go 0, 3, 6 and so on, which covers the empty file and cuts at both even and odd
    // offsets. The length stays below the full size, so the whole file never comes up as a case.
    writeFileBytes(dir / "CUT.TRX", std::vector<uint8_t>(image.begin(), image.begin() + length));
    const BatchResult result = runBatch({"simulate", "CUT.TRX", "--points", "3"}, dir);
    EXPECT_EQ(result.exitCode, 3) << length;
    EXPECT_EQ(result.err.rfind("error 1 file CUT.TRX: bad model file", 0), 0u) << length;
  }
  // Random changes of single words: refused, run, or stopped, but never a crash.
  std::mt19937 random(12345);
  for (int trial = 0; trial < 40; ++trial) {
    std::vector<uint8_t> bytes = image;
    const std::size_t word = random() % (image.size() / 2);
    bytes[2 * word] = static_cast<uint8_t>(random());
    // About two times in three the second byte becomes 0, which in little-endian words keeps the
    // value below 256. The other trials produce large or negative words.
    bytes[2 * word + 1] = static_cast<uint8_t>(random() % 3 == 0 ? random() : 0);
    writeFileBytes(dir / "ODD.TRX", bytes);
    // A changed model may still be valid but need very many steps; the budget ends such a run with
    // exit code 4.
    const BatchResult result =
        runBatch({"simulate", "ODD.TRX", "--points", "3", "--max-steps", "100000"}, dir);
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 3 || result.exitCode == 4)
        << "word " << word << " exit " << result.exitCode << ": " << result.err;
  }
}

}  // namespace
}  // namespace trox
