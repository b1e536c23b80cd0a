// Fixtures of the result presentation tests: a clean engine, screen and result state, and a
// result store filled in code.
#pragma once

#include <initializer_list>
#include <vector>

#include "sim/sim_test_support.h"

namespace trox {

// The simulation tests' host with the result screen's disk store behind a run: the disk-mode
// offer creates the result file when acceptDiskMode is set.
class ResultsTestHost : public TestHost {
 public:
  bool acceptDiskMode = false;
  bool offerDiskMode(int fittingSeries, int blockCount) override;
  void writeDiskPoint(int point, const float* outputs, int seriesCount) override;
  void halveDiskPoints(int keptPoints) override;
};

extern ResultsTestHost resultsHost;

// A new engine on resultsHost; graphics (640 x 200 started), result state and disk store back
// to their start.
void resetResultsForTest();
// A recorded run of these series (one per block, all the same length) from t0 with the
// record interval dt, as if the run had made them; the model gets that many gain blocks.
void fillResults(const std::vector<std::vector<float>>& series, float t0, float dt);

}  // namespace trox
