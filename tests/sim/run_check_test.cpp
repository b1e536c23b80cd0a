#include "sim/run_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "session/program_engine.h"
#include "sim/run.h"
#include "sim_test_support.h"

namespace trox {
namespace {

struct Case {
  const char* name;
  std::vector<float> outputs;  // blocks 1 ..
  std::vector<KeyCode> keys;
  bool checks;
  int runError;
  std::vector<int> infoBoxes;
  size_t keysLeft;
};

TEST(RunCheck, OverflowAndKeys) {
  const float nan = NAN, inf = INFINITY;
  const Case cases[] = {
      {"quiet", {1, -2, 3}, {}, true, 0, {}, 0},
      {"at the limit is no overflow", {1e20f, -1e20f}, {}, true, 0, {}, 0},
      {"highest block above the limit", {2e20f, 1, -3e20f, 5}, {}, true, 3, {}, 0},
      {"NaN counts as overflow", {1, nan, 2}, {}, true, 2, {}, 0},
      {"infinity", {-inf, 0}, {}, true, 1, {}, 0},
      {"ESC", {1}, {keyEsc}, true, -1, {}, 0},
      {"ESC wins over overflow", {3e20f}, {keyEsc}, true, -1, {}, 0},
      {"other key is ignored", {3e20f}, {keyF5}, true, 1, {}, 0},
      {"F1 shows help then reads again", {1}, {keyF1, keyEsc}, true, -1, {940}, 0},
      {"F1 then another key", {1}, {keyF1, keyF1}, true, 0, {940}, 0},
      {"switched off", {3e20f}, {keyEsc}, false, 7, {}, 1},
  };
  for (const Case& c : cases) {
    resetSimulationForTest();
    programEngine().runState.blockOutputs.assign(c.outputs.size() + 1, 0.0f);
    std::copy(c.outputs.begin(), c.outputs.end(),
              programEngine().runState.blockOutputs.begin() + 1);
    programEngine().runState.blockOutputs[0] = nan;  // element 0 is no block
    testHost.keys.assign(c.keys.begin(), c.keys.end());
    programEngine().runState.runChecks = c.checks;
    programEngine().runState.runError = 7;
    runCheck(programEngine());
    EXPECT_EQ(programEngine().runState.runError, c.runError) << c.name;
    EXPECT_EQ(testHost.infoBoxes, c.infoBoxes) << c.name;
    EXPECT_EQ(testHost.keys.size(), c.keysLeft) << c.name;
  }
}

}  // namespace
}  // namespace trox
