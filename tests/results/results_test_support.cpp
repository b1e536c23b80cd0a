// Fixtures of the result presentation tests.
#include "results/results_test_support.h"

#include "model/model_store.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "results/disk_store.h"
#include "results/results_state.h"
#include "session/program_engine.h"
#include "sim/result_store.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "sim/sim_test_support.h"
#include "ui/screen_state.h"

namespace trox {

ResultsTestHost resultsHost;

bool ResultsTestHost::offerDiskMode(int fittingSeries, int blockCount) {
  TestHost::offerDiskMode(fittingSeries, blockCount);
  return acceptDiskMode && createResultFile();
}

void ResultsTestHost::writeDiskPoint(int point, const float* outputs, int seriesCount) {
  trox::writeDiskPoint(point, outputs, seriesCount);
}

void ResultsTestHost::halveDiskPoints(int keptPoints) { trox::halveDiskPoints(keptPoints); }

void resetResultsForTest() {
  resultsHost.clear();
  resultsHost.acceptDiskMode = false;
  startProgramEngine(resultsHost);
  resetResults();
  resetDiskStore();
  resetFiles();
  resetScreenState();
  resetGraphics();
  initGraph(cgaDriver, cgaHiMode);
}

void fillResults(const std::vector<std::vector<float>>& series, float t0, float dt) {
  const int count = int(series.size());
  const int rows = count > 0 ? int(series[0].size()) : 0;
  for (int k = 0; k < count; ++k) addBlock(43, {1.0f});
  createResultStore(programEngine().runState.resultStore, rows > 1 ? rows - 1 : 1, count);
  for (int i = 0; i < rows; ++i) {
    std::vector<float> outputs(std::size_t(count) + 1, 0.0f);
    for (int k = 0; k < count; ++k)
      outputs[std::size_t(k) + 1] = series[std::size_t(k)][std::size_t(i)];
    recordPoint(programEngine().runState.resultStore, i, outputs.data());
  }
  programEngine().runState.recordedCount = int16_t(count);
  programEngine().runState.pointCount = int16_t(rows);
  programEngine().runState.recordInterval = dt;
  programEngine().runState.runStarted = true;
  programEngine().simSettings.t0 = t0;
  programEngine().simSettings.tK = t0 + dt * float(rows - 1);
}

}  // namespace trox
