// The result windows draw without allocating: the global operator new is replaced by one that
// counts (tests/sim/counting_new.cpp), and a recorded run with both windows drawn after every
// interval is watched from its first drawn point to the time box, in memory and in disk mode.
// A binary of its own, so that no other test runs with the counter.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/engine_host.h"
#include "model/model_store.h"
#include "results/disk_store.h"
#include "results/result_screen.h"
#include "results/result_windows.h"
#include "results/results_test_support.h"
#include "sim/counting_new.h"
#include "sim/run.h"
#include "sim/run_view.h"
#include "sim/sim_test_support.h"

namespace trox {
namespace {

long firstDrawCount = -1;
long lastDrawCount = -1;

void countedRedraw() {
  if (firstDrawCount < 0) firstDrawCount = allocationCount;
  plotBothWindows();
  lastDrawCount = allocationCount;
}
void noBox(const char*) {}
void noWait() {}
bool acceptDiskMode(int, int) { return createResultFile(); }

TEST(WindowDrawing, AllocatesNothingOverARecordedRun) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "trox-window-allocation";
  std::filesystem::create_directories(folder);
  for (bool disk : {false, true}) {
    resetResultsForTest();
    resetEngineHost();  // the recording test host would allocate
    diskStorePaths.resultFile = (folder / "TROX.TMP").string();
    diskStorePaths.backupFile = (folder / "TROXTMP.BAK").string();
    const int lag = buildDecay();
    modelStore.resultBlock[0] = int16_t(lag);
    modelStore.resultBlock[1] = 1;
    wireRunView();
    runView.redrawWindows = countedRedraw;
    runView.openTimeBox = noBox;
    runView.closeTimeBox = noWait;
    if (disk) {
      runView.offerDiskMode = acceptDiskMode;
      engineHost.largestFreeBlock = [] { return uint32_t(100); };
    }
    runState.graphLength = 100;
    firstDrawCount = lastDrawCount = -1;
    startRun(true, false);
    ASSERT_EQ(runState.diskMode, disk);
    ASSERT_EQ(runState.pointCount, 100);
    EXPECT_EQ(lastDrawCount, firstDrawCount) << (disk ? "disk mode" : "memory");
  }
}

}  // namespace
}  // namespace trox
