#include <gtest/gtest.h>

#include "run_batch.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

// A constant into an integrator, run in many small fixed steps.
constexpr const char* rampModel =
    R"({"blocks":[{"type":13,"params":[2]},{"type":2,"input1":1,"params":[1,0]}]})";

TEST(ProgressLine, ShownOnATerminalUnlessQuietAndClearedAtTheEnd) {
  const fs::path dir = testDirectory();
  writeFileText(dir / "ramp.json", rampModel);
  const std::vector<std::string> simulate{"simulate", "ramp.json", "--method", "4",
                                          "--step",   "0.001",     "--tk",     "5"};
  const std::vector<std::string> optimise{"optimise", "ramp.json", "--goal",  "2",
                                          "--param",  "1:1:0:3",   "--evals", "3"};
  const std::vector<std::string> sweep{"sweep", "ramp.json", "--param", "1:1:1,2", "--out", "s"};
  struct Case {
    std::vector<std::string> args;
    bool quiet;
    const char* line;  // the start of the first progress line; "" = none
  };
  const Case cases[] = {
      {simulate, false, "\rsimulate: t = 0.00100000005 of 5\033[K"},
      {simulate, true, ""},
      {optimise, false, "\roptimise: 1 evaluations, best "},
      {optimise, true, ""},
      {sweep, false, "\rsweep: "},
      {sweep, true, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    if (c.quiet) args.push_back("--quiet");
    const std::string label = args[0] + (c.quiet ? " --quiet" : "");
    const BatchResult shown = runBatchOnTerminal(args, dir);
    ASSERT_EQ(shown.exitCode, 0) << label << ": " << shown.err;
    EXPECT_EQ(shown.err.rfind(c.line, 0), 0u) << label << ": " << shown.err;
    if (*c.line != '\0') {
      EXPECT_EQ(shown.err.substr(shown.err.size() - 4), "\r\033[K") << label << ": cleared";
    }
    // Not on a terminal: nothing, with or without --quiet.
    const BatchResult piped = runBatch(args, dir);
    EXPECT_EQ(piped.err, "") << label;
    EXPECT_EQ(piped.out, shown.out) << label << ": the results do not change";
  }
}

}  // namespace
}  // namespace trox
