/*
 * Feeds the simulate command one bad option set after another on a valid one-block model and
 * expects each to be refused as a usage error.
 */
#include <gtest/gtest.h>

#include "run_batch.h"

namespace trox {
namespace {

TEST(SimulationOptions, RefusesValuesThatCouldNotEndOrMeanNothing) {
  // In the pair -3e38 and 3e38 both ends are finite floats, but their distance of 6e38 exceeds the
  // largest float, about 3.4e38.
  const std::vector<std::vector<std::string>> cases = {
      {"--tol", "0"},
      {"--tol", "-0.01"},
      {"--tol", "nan"},
      {"--tol", "inf"},
      {"--step", "0"},
      {"--step", "nan"},
      {"--step", "-inf"},
      {"--t0", "inf"},
      {"--tk", "nan"},
      {"--t0", "-3e38", "--tk", "3e38"},
      {"--method", "3", "--step", "1e-9"},
      {"--method", "4", "--tk", "1e30"},
      {"--max-steps", "0"},
  };
  const auto dir = testDirectory();
  writeFileText(dir / "m.json", R"({"blocks":[{"type":13,"params":[1]}]})");
  for (const auto& options : cases) {
    std::vector<std::string> arguments{"simulate", "m.json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    expectUsageError(arguments, dir);
  }
}

}  // namespace
}  // namespace trox
