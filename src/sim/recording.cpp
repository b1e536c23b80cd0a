// The recording of a run's points: into the result store in memory or, in disk mode, through
// the host into the result file, halved whenever the series are full.
#include "sim/recording.h"

#include <algorithm>

#include "engine/engine.h"

namespace trox {
namespace {

void writeDiskPoint(Engine& engine, int point) {
  engine.host.writeDiskPoint(point, engine.runState.blockOutputs.data(),
                             engine.runState.recordedCount);
}

}  // namespace

int recordLength(Engine& engine) {
  if (engine.runState.resultStore.seriesCount > 0 || engine.runState.diskMode) {
    return engine.runState.resultStore.graphLength;
  }
  return std::max<int>(engine.runState.graphLength, 2);
}

bool setUpRecording(Engine& engine) {
  const int count = blockCount(engine);
  if (engine.runState.recordedCount == 0)
    engine.runState.recordedCount = static_cast<int16_t>(count);
  const int length = std::max<int>(engine.runState.graphLength, 2);
  const uint64_t free = engine.host.largestFreeBlock();
  if (resultStoreBytes(length, engine.runState.recordedCount) >= free) {
    const int fitting =
        static_cast<int>(std::min<uint64_t>(free / (uint64_t(length) * sizeof(float)), 9999));
    if (!engine.host.offerDiskMode(fitting, count)) {
      engine.runState.recordedCount = 0;
      return false;
    }
    engine.runState.diskMode = true;
    engine.runState.diskRecordCount = 0;
    engine.runState.resultStore.graphLength = static_cast<int16_t>(length);
    engine.runState.pointCount = 1;
    writeDiskPoint(engine, 0);
    return true;
  }
  if (!createResultStore(engine.runState.resultStore, length, engine.runState.recordedCount)) {
    engine.host.reportError(20);
    engine.runState.recordedCount = 0;
    return false;
  }
  engine.runState.pointCount = 1;
  recordPoint(engine.runState.resultStore, 0, engine.runState.blockOutputs.data());
  return true;
}

void recordNextPoint(Engine& engine) {
  RunState& run = engine.runState;
  const int length = recordLength(engine);
  // The extra slot takes a last point at tK; beyond it the store is halved anyway.
  if (run.pointCount >= length &&
      (run.simTime != engine.simSettings.tK || run.pointCount > length)) {
    compressGraphs(engine);
  }
  ++run.pointCount;
  if (run.resultStore.seriesCount > 0) {
    recordPoint(run.resultStore, run.pointCount - 1, run.blockOutputs.data());
  } else if (run.diskMode) {
    writeDiskPoint(engine, run.pointCount - 1);
  }
}

void compressGraphs(Engine& engine) {
  engine.runState.pointCount = static_cast<int16_t>(recordLength(engine) / 2);
  if (engine.runState.resultStore.seriesCount > 0) {
    halvePoints(engine.runState.resultStore, engine.runState.pointCount);
  } else if (engine.runState.diskMode) {
    engine.host.halveDiskPoints(engine.runState.pointCount);
  }
  engine.runState.recordInterval = 2 * engine.runState.recordInterval;
  engine.runState.graphsCompressed = true;
}

const float* resultColumn(Engine& engine, int block, int& rows) {
  const float* series = seriesOf(engine.runState.resultStore, block);
  rows = series != nullptr ? std::min<int>(engine.runState.pointCount,
                                           engine.runState.resultStore.graphLength + 1)
                           : 0;
  return series;
}

}  // namespace trox
