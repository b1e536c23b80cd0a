// The disk-mode result file: point-major records, appended by the run, read back by series.
#include "results/disk_store.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "session/program_engine.h"
#include "sim/result_store.h"
#include "sim/run.h"

namespace trox {

// Keeps the outputs of a run in a record file ordered by point and hands them back as whole
// series. The run writes through the hooks set by wireDiskStore, and createResultFile must have
// succeeded first: with no open file, writes do nothing and reads give 0 or null. The series count
// learned from the writes fixes the record layout for halving and reading. Each change to the file
// raises a generation number, which makes the cached series stale without clearing them.
DiskStorePaths diskStorePaths;

namespace {

constexpr int cacheSlots = 6;  // a table holds five series at once

struct CachedSeries {
  int block = 0;
  int rows = 0;
  uint32_t generation = 0;
  std::vector<float> points;
};

struct DiskStore {
  RecordFile file;
  int seriesCount = 0;      // blocks per point, known from the first point written
  uint32_t generation = 1;  // changes with every write; cached series of another are stale
  CachedSeries cache[cacheSlots];
  int nextSlot = 0;
};

DiskStore store;

// Rounds up: 32 series fit in 1 record, 33 need (33 + 31) / 32 = 2.
int recordsPerPoint(int seriesCount) {
  return (seriesCount + realsPerDiskRecord - 1) / realsPerDiskRecord;
}

}  // namespace

bool createResultFile() {
  closeResultFile();
  // The old backup is deleted first so that its name is free for the rename.
  if (fileExists(diskStorePaths.backupFile)) removeFile(diskStorePaths.backupFile);
  if (fileExists(diskStorePaths.resultFile)) {
    renameFile(diskStorePaths.resultFile, diskStorePaths.backupFile);
  }
  if (!openRecordFile(store.file, diskStorePaths.resultFile, diskRecordBytes, FileMode::create)) {
    return false;
  }
  store.seriesCount = 0;
  ++store.generation;
  return true;
}

void closeResultFile() {
  if (isOpen(store.file)) closeRecordFile(store.file);
  store.seriesCount = 0;
  ++store.generation;
}

void writeDiskPoint(int point, const float* outputs, int seriesCount) {
  if (!isOpen(store.file)) return;
  store.seriesCount = seriesCount;
  ++store.generation;
  const int perPoint = recordsPerPoint(seriesCount);
  float record[realsPerDiskRecord];
  if (!seekRecord(store.file, uint32_t(point) * perPoint)) return;
  for (int c = 0; c < perPoint; ++c) {
    std::fill(record, record + realsPerDiskRecord, 0.0f);
    const int first = c * realsPerDiskRecord + 1;
    const int last = std::min(seriesCount, first + realsPerDiskRecord - 1);
    std::copy(outputs + first, outputs + last + 1, record);
    if (!writeRecord(store.file, record)) return;
  }
  const int records = (point + 1) * perPoint;
  programEngine().runState.diskRecordCount = static_cast<int16_t>(
      std::max<int>(programEngine().runState.diskRecordCount, std::min(records, 32767)));
}

void halveDiskPoints(int keptPoints) {
  if (!isOpen(store.file) || store.seriesCount == 0) return;
  ++store.generation;
  const int perPoint = recordsPerPoint(store.seriesCount);
  float record[realsPerDiskRecord];
  // Going upwards is essential: point 2j is read before any later step overwrites it. Point 0
  // stays in place.
  for (int j = 1; j < keptPoints; ++j) {
    for (int c = 0; c < perPoint; ++c) {
      if (!seekRecord(store.file, uint32_t(2 * j * perPoint + c)) ||
          !readRecord(store.file, record) || !seekRecord(store.file, uint32_t(j * perPoint + c)) ||
          !writeRecord(store.file, record)) {
        return;
      }
    }
  }
}

float readDiskPoint(int block, int point) {
  if (!isOpen(store.file) || block < 1 || block > store.seriesCount) return 0.0f;
  const int perPoint = recordsPerPoint(store.seriesCount);
  float record[realsPerDiskRecord];
  // Block 33 is the first real of the point's second record.
  const uint32_t index = uint32_t(point) * perPoint + (block - 1) / realsPerDiskRecord;
  if (!seekRecord(store.file, index) || !readRecord(store.file, record)) return 0.0f;
  return record[(block - 1) % realsPerDiskRecord];
}

const float* readDiskSeries(int block, int rows) {
  if (!isOpen(store.file) || block < 1 || block > store.seriesCount || rows < 1) return nullptr;
  for (CachedSeries& slot : store.cache) {
    if (slot.block == block && slot.rows == rows && slot.generation == store.generation) {
      return slot.points.data();
    }
  }
  // Slots are reused in turn, so a returned pointer holds until the sixth later load or a reset.
  CachedSeries& slot = store.cache[store.nextSlot];
  store.nextSlot = (store.nextSlot + 1) % cacheSlots;
  slot.points.assign(std::size_t(rows), 0.0f);
  for (int i = 0; i < rows; ++i) slot.points[std::size_t(i)] = readDiskPoint(block, i);
  slot.block = block;
  slot.rows = rows;
  slot.generation = store.generation;
  return slot.points.data();
}

void resetDiskStore() {
  closeResultFile();
  for (CachedSeries& slot : store.cache) slot = CachedSeries{};
  store.nextSlot = 0;
  diskStorePaths = DiskStorePaths{};
}

}  // namespace trox
