#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "batch/model_json.h"
#include "freq/command_language.h"
#include "freq/frequency_response.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "run_batch.h"
#include "session/program_engine.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

std::string feedbackModel() { return (examplesDirectory() / "feedback.json").string(); }

// Puts the first line into header and turns the others into numbers. With empty output the header
// stays as the caller had it and no rows come back. A cell that is not a number reads as 0, so
// callers check the header separately.
std::vector<std::vector<double>> csvBody(const std::string& out, std::string& header) {
  std::vector<std::vector<double>> rows;
  const std::vector<std::string> lines = linesOf(out);
  if (lines.empty()) return rows;
  header = lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<double> row;
    std::stringstream cells(lines[i]);
    std::string cell;
    while (std::getline(cells, cell, ',')) row.push_back(std::strtod(cell.c_str(), nullptr));
    rows.push_back(row);
  }
  return rows;
}

TEST(FreqCommand, ShowPrintsCoefficientsInAscendingPowers) {
  struct Case {
    std::vector<std::string> lines;
    const char* show;
    const char* num;
    const char* den;
  };
  // In the example, A is the lag K = 1, T = 0.5 (block 3) and B the gain 2 (block 4).
  const Case cases[] = {
      {{}, "A", "num: 1", "den: 1,0.5"},
      {{"M1=A*B"}, "M1", "num: 2", "den: 1,0.5"},
      {{"M1 = A * B", "M2=M1/2"}, "M2", "num: 2", "den: 2,1"},
      {{"M1=A+B"}, "M1", "num: 3,1", "den: 1,0.5"},
      {{"m1=2.5*a"}, "M1", "num: 2.5", "den: 1,0.5"},
  };
  // M1=A+B is 1/(1+0.5s) + 2 = (3+s)/(1+0.5s), hence 3,1 over 1,0.5. Dividing by 2 scales the
  // denominator instead of the numerator: 2/(1+0.5s) becomes 2 over 2,1. The last case shows that
  // lower-case names work too.
  for (const Case& c : cases) {
    // --show stands before the --line options, so the cases also need all lines to be run before
    // the result is shown.
    std::vector<std::string> arguments{"freq", feedbackModel(), "--show", c.show};
    for (const std::string& line : c.lines) {
      arguments.push_back("--line");
      arguments.push_back(line);
    }
    const BatchResult result = runBatch(arguments, testDirectory());
    ASSERT_EQ(result.exitCode, 0) << c.show << ": " << result.err;
    EXPECT_EQ(linesOf(result.out), (std::vector<std::string>{c.num, c.den})) << c.show;
  }
}

TEST(FreqCommand, PlotIsTheScreenResponseBitForBit) {
  const std::string model = R"({"blocks":[{"type":4,"params":[2,0.5,0.3,0,0]},
      {"type":5,"params":[1,2,0.1,0]},{"type":6,"params":[1.5,0.2,0]}]})";
  const fs::path dir = testDirectory();
  writeFileText(dir / "m.json", model);
  const BatchResult result =
      runBatch({"freq", "m.json", "--line", "M1=A*B", "--line", "M2=M1-C", "--plot", "M2",
                "--lg-min", "-1.5", "--lg-max", "2.5", "--points", "123"},
               dir);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string header;
  const auto rows = csvBody(result.out, header);
  ASSERT_EQ(rows.size(), 123u);

  static EngineHost quietHost;
  startProgramEngine(quietHost);
  std::string problem;
  ASSERT_TRUE(modelFromJson(model, programEngine().modelStore.blocks,
                            programEngine().modelStore.links, problem))
      << problem;
  executeCommandLine(programEngine(), "M1=A*B");
  executeCommandLine(programEngine(), "M2=M1-C");
  const CommandOutcome plot = executeCommandLine(programEngine(), "L=M2");
  ASSERT_EQ(plot.kind, commandPlot);
  programEngine().frequencyRange = FrequencyRange{-1.5f, 2.5f};
  FrequencyResponse response;
  ASSERT_TRUE(
      frequencyResponseOverRange(programEngine(), plot.function, 123, responseLfc, response));
  for (int i = 0; i < 123; ++i) {
    EXPECT_EQ(float(rows[i][1]), response.first[i]) << i;
    EXPECT_EQ(float(rows[i][2]), response.second[i]) << i;
  }
  resetFrequencyRange(programEngine());
  resetModel(programEngine());
}

TEST(FreqCommand, PlotOfIntegratorFallsTwentyDecibelsPerDecade) {
  const fs::path dir = testDirectory();
  writeFileText(dir / "i.json", R"({"blocks":[{"type":2,"params":[1,0]}]})");
  const BatchResult result = runBatch({"freq", "i.json", "--plot", "A"}, dir);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string header;
  const auto rows = csvBody(result.out, header);
  EXPECT_EQ(header, "omega,amplitude_db,phase_deg");
  // With no range options the table runs over five decades, from lg = -2 to 3, in 550 steps of
  // 1/110 decade.
  ASSERT_EQ(rows.size(), 551u);
  EXPECT_NEAR(rows.front()[0], 0.01, 1e-9);
  EXPECT_NEAR(rows.back()[0], 1000, 1e-2);
  // The printed frequencies are the ones the response was computed at.
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 3u);
    // The block is 1/s, with amplitude 1/omega and a constant phase of -90 degrees: 40 dB at 0.01,
    // 0 dB at 1 and -60 dB at 1000.
    EXPECT_NEAR(row[1], -20 * std::log10(row[0]), 2e-4) << row[0];
    EXPECT_NEAR(row[2], -90, 1e-4) << row[0];
  }
}

TEST(FreqCommand, NyquistOfLagLiesOnItsCircle) {
  const fs::path dir = testDirectory();
  writeFileText(dir / "lag.json", R"({"blocks":[{"type":3,"params":[1,1,0]}]})");
  const BatchResult result = runBatch({"freq", "lag.json", "--plot", "A", "--mode", "nyquist",
                                       "--lg-min", "-1", "--lg-max", "1", "--points", "5"},
                                      dir);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::string header;
  const auto rows = csvBody(result.out, header);
  EXPECT_EQ(header, "omega,re,im");
  ASSERT_EQ(rows.size(), 5u);
  // Five points over lg -1..1 lie half a decade apart: -1, -0.5, 0, 0.5, 1.
  const double omegas[] = {0.1, std::sqrt(0.1), 1, std::sqrt(10), 10};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double w = rows[i][0];
    EXPECT_NEAR(w, omegas[i], 1e-5 * omegas[i]) << i;
    // 1/(1+jw) split into real and imaginary parts. At w = 1 this gives 0.5 and -0.5, the lowest
    // point of the circle with centre 0.5 and radius 0.5.
    EXPECT_NEAR(rows[i][1], 1 / (1 + w * w), 1e-6) << w;
    EXPECT_NEAR(rows[i][2], -w / (1 + w * w), 1e-6) << w;
  }
}

TEST(FreqCommand, LineErrorsExitWithCodeAndPosition) {
  struct Case {
    const char* line;
    const char* show;
    const char* err;
  };
  // Positions count from 1 and may lie just past the end: M1=A has four characters and fails at 5.
  // In M1=1E-3*A, position 6 is the minus sign. The last line has 20 characters, one more than
  // allowed. Asking for the unset M3 is reported as the line M3=?.
  const Case cases[] = {
      {"M1=A", "A", "error 31: line \"M1=A\" at position 5 of \"M1=A\""},
      {"A=M1+B", "A", "error 31: line \"A=M1+B\" at position 3 of \"A=M1+B\""},
      {"M1=X*A", "A", "error 32: line \"M1=X*A\" at position 1 of \"M1=X*A\""},
      // The number text is cut at the minus sign and ends too early.
      {"M1=1E-3*A", "A", "error 33: line \"M1=1E-3*A\" at position 6 of \"M1=1E-3*A\""},
      {"M1=A%B", "A", "error 34: line \"M1=A%B\" at position 5 of \"M1=A%B\""},
      {"M1=A*B", "M3", "error 36: line \"M3=?\""},
      {"M1=A*B+0000000000000", "A",
       "error 29: line \"M1=A*B+0000000000000\" is longer than 19 characters"},
  };
  for (const Case& c : cases) {
    const BatchResult result =
        runBatch({"freq", feedbackModel(), "--line", c.line, "--show", c.show}, testDirectory());
    EXPECT_EQ(result.exitCode, 2) << c.line;
    EXPECT_EQ(linesOf(result.err), std::vector<std::string>{c.err}) << c.line;
    // A failing line must not leave partial coefficients on standard output.
    EXPECT_TRUE(result.out.empty()) << c.line;
  }
}

TEST(FreqCommand, NonFiniteCoefficientIsRefusedAsABadModel) {
  const fs::path dir = testDirectory();
  // A gain of NaN (A) and a lag with an infinite time constant (B).
  writeFileText(dir / "m.json", R"({"blocks":[{"type":13,"params":[1]},
      {"type":43,"input1":1,"params":["nan"]},{"type":3,"input1":2,"params":[1,"inf",0]}]})");
  for (const char* operand : {"A", "B"}) {
    for (const char* option : {"--plot", "--show"}) {
      const BatchResult result = runBatch({"freq", "m.json", option, operand}, dir);
      EXPECT_EQ(result.exitCode, 3) << option << " " << operand;
      ASSERT_EQ(linesOf(result.err).size(), 1u) << result.err;
      EXPECT_EQ(result.err.rfind("error 22: ", 0), 0u) << result.err;
      EXPECT_TRUE(result.out.empty()) << result.out;
    }
  }
}

TEST(FreqCommand, ModelWithoutTransferFunctionIsRefused) {
  const fs::path dir = testDirectory();
  // A type 13 source feeding a type 11 block: the model is connected, but neither block supplies a
  // transfer function.
  writeFileText(dir / "m.json", R"({"blocks":[{"type":13,"params":[1]},{"type":11,"input1":1}]})");
  const BatchResult result = runBatch({"freq", "m.json", "--show", "A"}, dir);
  EXPECT_EQ(result.exitCode, 3);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the message open.
  EXPECT_EQ(result.err.rfind("error 15:", 0), 0u) << result.err;
}

TEST(FreqCommand, RefusesArgumentsWithoutMeaning) {
  const std::vector<std::vector<std::string>> cases = {
      {"--plot", "A", "--lg-min", "nan"},
      {"--plot", "A", "--lg-max", "inf"},
      {"--plot", "A", "--lg-min", "40", "--lg-max", "50"},
      {"--plot", "A", "--lg-min", "-37.5"},
      {"--plot", "A", "--lg-max", "38.01"},
      {"--plot", "A", "--points", "1"},
      {"--plot", "A", "--points", "552"},
      {"--plot", "A", "--mode", "bode"},
      {"--plot", "A", "--show", "A"},
      {},
  };
  for (const auto& options : cases) {
    std::vector<std::string> arguments{"freq", feedbackModel()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    expectUsageError(arguments, testDirectory());
  }
}

}  // namespace
}  // namespace trox
