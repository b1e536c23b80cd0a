// Series access for the result windows, the graph viewer and the tables.
#include "results/result_series.h"

#include <algorithm>

#include "results/disk_store.h"
#include "session/program_engine.h"
#include "sim/recording.h"
#include "sim/run.h"

namespace trox {

bool seriesExist() {
  return programEngine().runState.recordedCount > 0 &&
         (programEngine().runState.resultStore.seriesCount > 0 ||
          programEngine().runState.diskMode);
}

int storeLength() { return programEngine().runState.resultStore.graphLength; }

const float* seriesPoints(int block, int& rows) {
  if (programEngine().runState.diskMode && programEngine().runState.resultStore.seriesCount == 0) {
    rows = programEngine().runState.recordedCount > 0
               ? std::min<int>(programEngine().runState.pointCount, storeLength() + 1)
               : 0;
    const float* points = rows > 0 ? readDiskSeries(block, rows) : nullptr;
    if (points == nullptr) rows = 0;
    return points;
  }
  return resultColumn(programEngine(), block, rows);
}

float seriesPoint(int block, int i) {
  if (programEngine().runState.diskMode && programEngine().runState.resultStore.seriesCount == 0)
    return readDiskPoint(block, i);
  int rows = 0;
  const float* points = resultColumn(programEngine(), block, rows);
  return points != nullptr && i >= 0 && i < rows ? points[i] : 0.0f;
}

ValueRange seriesRange(int block) {
  if (!programEngine().runState.runStarted) return {-0.5f, 1.5f};
  int rows = 0;
  const float* points = seriesPoints(block, rows);
  ValueRange range{1.0e38f, -1.0e38f};
  for (int i = 0; i < rows; ++i) {
    range.min = std::min(range.min, points[i]);
    range.max = std::max(range.max, points[i]);
  }
  if (rows == 0) return {-0.5f, 1.5f};
  if (range.min == range.max) return {range.min - 1, range.max + 1};
  return range;
}

}  // namespace trox
