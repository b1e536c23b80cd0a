#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "batch/model_json.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "opt/optimisation.h"
#include "run_batch.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

// The loop of the example with the gain (block 4) to tune and the mean square
// of the error (block 5, type 11) as the goal: the larger the gain, the better.
constexpr const char* loopModel = R"({"blocks":[
  {"type":13,"params":[1]},
  {"type":23,"input1":1,"input2":3},
  {"type":3,"input1":4,"params":[1,0.5,0]},
  {"type":43,"input1":2,"params":[2]},
  {"type":11,"input1":2,"params":[0]}]})";

// The parsed output. wellFormed becomes true only when the header is right and the best line is
// the last one, so tests check it before they use the numbers.
struct Progress {
  std::vector<std::vector<float>> rows;  // evaluation, goal, best
  std::vector<float> best;
  bool wellFormed = false;
};

Progress progressOf(const std::string& out) {
  Progress p;
  const std::vector<std::string> lines = linesOf(out);
  // Even a search without evaluations prints two lines, the header and the best values.
  if (lines.size() < 2 || lines.front() != "evaluation,goal,best") return p;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> cells;
    std::stringstream in(lines[i]);
    std::string cell;
    while (std::getline(in, cell, ',')) cells.push_back(cell);
    std::vector<float> values;
    // The best line starts with a label instead of a number, so its values begin at cell 1:
    // best,9.8 gives {9.8}, while 1,0.2,0.2 gives three values.
    for (std::size_t k = cells[0] == "best" ? 1 : 0; k < cells.size(); ++k) {
      values.push_back(std::strtof(cells[k].c_str(), nullptr));
    }
    if (cells[0] == "best") {
      // Lines after the best values make the output malformed, so this returns with wellFormed
      // still false.
      if (i + 1 != lines.size()) return p;
      p.best = values;
      p.wellFormed = true;
    } else {
      p.rows.push_back(values);
    }
  }
  return p;
}

fs::path loopDirectory() {
  const fs::path dir = testDirectory();
  writeFileText(dir / "loop.json", loopModel);
  return dir;
}

TEST(OptimiseCommand, CoordinateDescentDrivesGainToItsBound) {
  const BatchResult result =
      runBatch({"optimise", "loop.json", "--goal", "5", "--param", "4:1:0.1:10"}, loopDirectory());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const Progress p = progressOf(result.out);
  ASSERT_TRUE(p.wellFormed) << result.out;
  ASSERT_FALSE(p.rows.empty());
  // Starts above any goal value expected here, so the first row sets the minimum. The third column
  // must then equal the smallest goal seen up to that row.
  float best = 1e37f;
  for (std::size_t i = 0; i < p.rows.size(); ++i) {
    ASSERT_EQ(p.rows[i].size(), 3u);
    EXPECT_EQ(p.rows[i][0], float(i + 1));
    best = std::min(best, p.rows[i][1]);
    EXPECT_EQ(p.rows[i][2], best) << i;
  }
  ASSERT_EQ(p.best.size(), 1u);
  // The error shrinks as the gain grows, so the optimum lies at the upper bound of 10. The search
  // only has to come near it but must not pass it.
  EXPECT_GT(p.best[0], 9.5f);
  EXPECT_LE(p.best[0], 10.0f);
}

// The progress rows as the optimisation screen gets them.
class RowRecorder : public EngineHost {
 public:
  std::vector<std::vector<float>> rows;
  void evaluationDone(int32_t evaluations, float f, float bestValue) override {
    rows.push_back({float(evaluations), f, bestValue});
  }
};

TEST(OptimiseCommand, RowsAreThoseOfScreenSearchBitForBit) {
  const BatchResult result = runBatch({"optimise", "loop.json", "--goal", "5", "--param",
                                       "4:1:0.1:10", "--param", "3:2:0.05:2", "--method", "2"},
                                      loopDirectory());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const Progress p = progressOf(result.out);
  ASSERT_TRUE(p.wellFormed) << result.out;

  // The same search in this process, as the optimisation screen's F3 runs it.
  static RowRecorder screen;
  startProgramEngine(screen);
  std::string problem;
  ASSERT_TRUE(modelFromJson(loopModel, programEngine().modelStore.blocks,
                            programEngine().modelStore.links, problem))
      << problem;
  programEngine().optimisationSettings.goalBlock = 5;
  programEngine().optimisationSettings.optParamCount = 2;
  programEngine().optimisationSettings.OptParamTable[0] = OptParamEntry{4, 1, 0.1f, 10};
  programEngine().optimisationSettings.OptParamTable[1] = OptParamEntry{3, 2, 0.05f, 2};
  programEngine().optimisationSettings.optMethod = optDirectSearch;
  runOptimisation(programEngine());

  EXPECT_EQ(p.rows, screen.rows);
  EXPECT_EQ(p.best, (std::vector<float>{getBlock(programEngine(), 4).params[0],
                                        getBlock(programEngine(), 3).params[1]}));
  resetRunState(programEngine());
  resetModel(programEngine());
}

TEST(OptimiseCommand, EvalsStopsEachMethodAfterExactlyThatMany) {
  for (const char* method : {"1", "2", "3"}) {
    for (const char* evals : {"0", "1", "5"}) {
      const BatchResult result = runBatch({"optimise", "loop.json", "--goal", "5", "--param",
                                           "4:1:0.1:10", "--method", method, "--evals", evals},
                                          loopDirectory());
      ASSERT_EQ(result.exitCode, 0) << method << " " << evals << ": " << result.err;
      const Progress p = progressOf(result.out);
      ASSERT_TRUE(p.wellFormed) << result.out;
      // A limit of 0 gives no rows at all, and one of 5 must not be overrun even if a method is in
      // the middle of a step.
      EXPECT_EQ(p.rows.size(), std::size_t(std::atoi(evals))) << "method " << method;
      // Nothing improved on the start: the model keeps its value.
      if (p.rows.empty()) {
        // 2 is the gain written in loopModel.
        EXPECT_EQ(p.best, std::vector<float>{2.0f});
      }
    }
  }
}

TEST(OptimiseCommand, MonteCarloRepeatsAfterEveryStart) {
  const std::vector<std::string> arguments{"optimise", "loop.json",  "--goal",  "5",
                                           "--param",  "4:1:0.1:10", "--param", "3:2:0.1:1",
                                           "--method", "3",          "--evals", "6"};
  const BatchResult first = runBatch(arguments, loopDirectory());
  // A second process with the same arguments. Equal output means that the random sequence starts
  // from the same point in every run and does not depend on the time.
  const BatchResult second = runBatch(arguments, loopDirectory());
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(progressOf(first.out).best.size(), 2u);
}

TEST(OptimiseCommand, SaveWritesModelWithBestValues) {
  // The two names ask for the two file formats; both are read back through info, which prints JSON
  // either way.
  for (const char* out : {"best.json", "BEST.TRX"}) {
    const fs::path dir = loopDirectory();
    const BatchResult result =
        runBatch({"optimise", "loop.json", "--goal", "5", "--param", "4:1:0.1:10", "--method", "2",
                  "--evals", "8", "--save", out},
                 dir);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Progress p = progressOf(result.out);
    ASSERT_EQ(p.best.size(), 1u) << result.out;
    const BatchResult info = runBatch({"info", out}, dir);
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const Json model = Json::parse(info.out, nullptr, false);
    // JSON lists count from 0, so index 3 is block 4. The saved value must be the very float that
    // the best line shows.
    EXPECT_EQ(model["blocks"][3]["params"][0].get<float>(), p.best[0]) << out;
    // Block 3 was not tuned and has to come through the saving unchanged.
    EXPECT_EQ(model["blocks"][2]["params"], Json::parse("[1,0.5,0]")) << out;
  }
}

TEST(OptimiseCommand, SaveThatCannotBeWrittenIsAWriteError) {
  const fs::path dir = loopDirectory();
  const BatchResult result =
      runBatch({"optimise", "loop.json", "--goal", "5", "--param", "4:1:0.1:10", "--evals", "3",
                "--save", "no-such-folder/best.json"},
               dir);
  EXPECT_EQ(result.exitCode, 5) << result.err;
  EXPECT_EQ(linesOf(result.err),
            std::vector<std::string>{"error 1 file no-such-folder/best.json: cannot write"});
}

TEST(OptimiseCommand, OverflowEndsSearchWithBestSoFar) {
  const fs::path dir = testDirectory();
  // 1e19 times the gain: a gain above 10 overflows at once.
  writeFileText(dir / "grow.json", R"({"blocks":[{"type":13,"params":[1e19]},
      {"type":43,"input1":1,"params":[1]},{"type":2,"input1":2,"params":[1,0]}]})");
  const BatchResult result =
      runBatch({"optimise", "grow.json", "--goal", "3", "--param", "2:1:-100:100", "--sim-method",
                "3", "--step", "0.1", "--save", "best.json"},
               dir);
  EXPECT_EQ(result.exitCode, 4) << result.out;
  EXPECT_FALSE(fs::exists(dir / "best.json")) << "a failed search leaves no model";
  EXPECT_EQ(result.err.rfind("error 26 block 2:", 0), 0u) << result.err;
  const Progress p = progressOf(result.out);
  ASSERT_TRUE(p.wellFormed) << result.out;
  ASSERT_EQ(p.best.size(), 1u);
  EXPECT_LE(p.best[0], 10.0f);
}

TEST(OptimiseCommand, RefusedModelNamesCodeAndBlock) {
  const fs::path dir = testDirectory();
  // Block 2 needs a first input and has none, so preparation fails before any evaluation; the code
  // and block are the ones info reports for such a model.
  writeFileText(dir / "open.json",
                R"({"blocks":[{"type":13,"params":[1]},{"type":43,"params":[1]}]})");
  const BatchResult result =
      runBatch({"optimise", "open.json", "--goal", "2", "--param", "2:1:0:1"}, dir);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(linesOf(result.err),
            std::vector<std::string>{"error 17 block 2: model refused by preparation"});
}

TEST(OptimiseCommand, RefusesArgumentsThatCannotRunOrEnd) {
  // The model has blocks 1 to 5, and block 4 has a single parameter, which rules out goals 0 and
  // 6, block 9 and parameter 4:2. Bounds must be finite and in rising order. Method 3 is refused
  // without --evals because nothing else would end it. The last case passes eleven parameters.
  const std::vector<std::vector<std::string>> cases = {
      {"--goal", "0", "--param", "4:1:0:1"},
      {"--goal", "6", "--param", "4:1:0:1"},
      {"--goal", "5"},
      {"--goal", "5", "--param", "4:1:0"},
      {"--goal", "5", "--param", "4:1:0:1:"},
      {"--goal", "5", "--param", "9:1:0:1"},
      {"--goal", "5", "--param", "4:2:0:1"},
      {"--goal", "5", "--param", "4:1:1:0"},
      {"--goal", "5", "--param", "4:1:nan:1"},
      {"--goal", "5", "--param", "4:1:0:inf"},
      {"--goal", "5", "--param", "4:1:0:1", "--method", "3"},
      {"--goal", "5", "--param", "4:1:0:1", "--method", "4"},
      {"--goal", "5", "--param", "4:1:0:1", "--interval", "0"},
      {"--goal", "5", "--param", "4:1:0:1", "--interval", "nan"},
      {"--goal", "5", "--param", "4:1:0:1", "--evals", "-1"},
      {"--goal", "5", "--param", "4:1:0:1", "--sim-method", "5"},
      {"--goal", "5", "--param", "4:1:0:1", "--tol", "0"},
      {"--goal",  "5",       "--param", "4:1:0:1", "--param", "4:1:0:1", "--param", "4:1:0:1",
       "--param", "4:1:0:1", "--param", "4:1:0:1", "--param", "4:1:0:1", "--param", "4:1:0:1",
       "--param", "4:1:0:1", "--param", "4:1:0:1", "--param", "4:1:0:1", "--param", "4:1:0:1"},
  };
  for (const auto& options : cases) {
    std::vector<std::string> arguments{"optimise", "loop.json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // loop.json is written anew for each case, so the refusal cannot come from an absent model
    // file.
    expectUsageError(arguments, loopDirectory());
  }
}

}  // namespace
}  // namespace trox
