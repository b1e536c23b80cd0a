#include "results/disk_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "model/model_store.h"
#include "platform/files.h"
#include "results/result_series.h"
#include "results/results_test_support.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "sim/sim_test_support.h"
#include "temp_folder.h"

namespace trox {
namespace {

class DiskStore : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(testFolder()) /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    start();
  }
  void start() {
    resetResultsForTest();
    diskStorePaths.resultFile = (folder / "TROX.TMP").string();
    diskStorePaths.backupFile = (folder / "TROXTMP.BAK").string();
  }
  std::filesystem::path folder;
};

// Two decays, so that two series share each record; returns every series after a fresh run
// and after a continued one.
std::vector<std::vector<float>> runTwice(bool disk) {
  buildDecay();
  buildDecay();
  programEngine().runState.graphLength = 10;
  if (disk) {
    resultsHost.freeBytes = 80;  // the work area of 64 bytes fits, the store of 88 does not
    resultsHost.acceptDiskMode = true;
  }
  std::vector<std::vector<float>> seen;
  for (bool fresh : {true, false}) {
    startRun(programEngine(), fresh, false);
    for (int block = 1; block <= blockCount(programEngine()); ++block) {
      int rows = 0;
      const float* points = seriesPoints(block, rows);
      seen.emplace_back(points, points + rows);
    }
  }
  return seen;
}

TEST_F(DiskStore, DiskRunReadsBackWhatAMemoryRunKeeps) {
  const auto inMemory = runTwice(false);
  ASSERT_FALSE(programEngine().runState.diskMode);
  start();
  const auto onDisk = runTwice(true);
  ASSERT_TRUE(programEngine().runState.diskMode);
  ASSERT_EQ(inMemory.size(), onDisk.size());
  for (std::size_t s = 0; s < inMemory.size(); ++s) {
    EXPECT_EQ(onDisk[s].size(), 10u) << s;
    EXPECT_EQ(onDisk[s], inMemory[s]) << "series " << s;
  }
  // 10 points of one record each were written, in 128-byte records.
  EXPECT_GE(programEngine().runState.diskRecordCount, 10);
  EXPECT_FLOAT_EQ(seriesPoint(1, 3), inMemory[blockCount(programEngine())][3]);
  closeResultFile();
  EXPECT_EQ(std::filesystem::file_size(folder / "TROX.TMP"), 10u * diskRecordBytes);
}

TEST_F(DiskStore, NewFileKeepsThePreviousAsBackup) {
  ASSERT_TRUE(createResultFile());
  // Series count from 1, so element 0 is only filler.
  const float outputs[] = {0, 7.0f};
  writeDiskPoint(0, outputs, 1);
  closeResultFile();
  ASSERT_TRUE(createResultFile());
  EXPECT_TRUE(std::filesystem::exists(folder / "TROXTMP.BAK"));
  EXPECT_EQ(std::filesystem::file_size(folder / "TROXTMP.BAK"), std::uintmax_t(diskRecordBytes));
  EXPECT_EQ(std::filesystem::file_size(folder / "TROX.TMP"), 0u);
}

TEST_F(DiskStore, ManySeriesSpanSeveralRecordsPerPoint) {
  ASSERT_TRUE(createResultFile());
  std::vector<float> outputs(71);
  for (int point = 0; point < 5; ++point) {
    // The value names its point and series: 265 is point 2, series 65.
    for (int k = 1; k <= 70; ++k) outputs[std::size_t(k)] = float(100 * point + k);
    writeDiskPoint(point, outputs.data(), 70);
  }
  halveDiskPoints(3);  // points 0, 2, 4 become 0, 1, 2
  // With 32 floats in a 128-byte record, 70 series take three records, and 65 is the first beyond
  // two full ones.
  const float* series = readDiskSeries(65, 3);
  ASSERT_NE(series, nullptr);
  EXPECT_FLOAT_EQ(series[0], 65.0f);
  EXPECT_FLOAT_EQ(series[1], 265.0f);
  EXPECT_FLOAT_EQ(series[2], 465.0f);
  EXPECT_EQ(readDiskSeries(71, 3), nullptr);
}

TEST_F(DiskStore, FailedCreationIsReported) {
  failFileOp(FileOp::open);
  EXPECT_FALSE(createResultFile());
}

}  // namespace
}  // namespace trox
