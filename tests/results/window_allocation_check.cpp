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
#include "results/run_view.h"
#include "session/program_engine.h"
#include "sim/counting_new.h"
#include "sim/run.h"
#include "sim/sim_test_support.h"
#include "temp_folder.h"

namespace trox {
namespace {

long firstDrawCount = -1;
long lastDrawCount = -1;

// The program's drawing of the windows after every point, watched by the counter; nothing else
// of the host allocates.
class CountingHost : public EngineHost {
 public:
  uint32_t freeBytes = UINT32_MAX;
  bool diskMode = false;

  void redrawWindows(bool compressed) override {
    if (firstDrawCount < 0) firstDrawCount = allocationCount;
    plotBothWindows(compressed);
    lastDrawCount = allocationCount;
  }
  void drawEmptyWindows() override { viewEmptyWindows(); }
  uint32_t largestFreeBlock() override { return freeBytes; }
  bool offerDiskMode(int, int) override { return diskMode && createResultFile(); }
  void writeDiskPoint(int point, const float* outputs, int seriesCount) override {
    trox::writeDiskPoint(point, outputs, seriesCount);
  }
  void halveDiskPoints(int keptPoints) override { trox::halveDiskPoints(keptPoints); }
};

TEST(WindowDrawing, AllocatesNothingOverARecordedRun) {
  const std::filesystem::path folder =
      std::filesystem::path(testFolder()) / "trox-window-allocation";
  std::filesystem::create_directories(folder);
  for (bool disk : {false, true}) {
    resetResultsForTest();
    static CountingHost host;  // the recording test host would allocate
    host.diskMode = disk;
    host.freeBytes = disk ? 100 : UINT32_MAX;
    startProgramEngine(host);
    diskStorePaths.resultFile = (folder / "TROX.TMP").string();
    diskStorePaths.backupFile = (folder / "TROXTMP.BAK").string();
    const int lag = buildDecay();
    programEngine().modelStore.resultBlock[0] = int16_t(lag);
    programEngine().modelStore.resultBlock[1] = 1;
    programEngine().runState.graphLength = 100;
    firstDrawCount = lastDrawCount = -1;
    startRun(programEngine(), true, false);
    ASSERT_EQ(programEngine().runState.diskMode, disk);
    ASSERT_EQ(programEngine().runState.pointCount, 100);
    EXPECT_EQ(lastDrawCount, firstDrawCount) << (disk ? "disk mode" : "memory");
  }
}

}  // namespace
}  // namespace trox
