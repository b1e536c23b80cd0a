// The simulation run: startRun, initRun, the interval loop of runSimulation,
// compressGraphs and the series access of the readers.
#include "sim/run.h"

#include <algorithm>
#include <cstdio>

#include "model/catalogue.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "model/numeric.h"
#include "sim/evaluate.h"
#include "sim/integrate.h"
#include "sim/prepare.h"
#include "sim/run_view.h"
#include "sim/settings.h"

namespace trox {

RunState runState;

void resetRunState() {
  releaseRunBuffers();
  runState = RunState{};
}

float* workVector(int k) {
  return runState.workArea.data() + std::size_t(k) * preparedModel.stateCount;
}

void releaseRunBuffers() {
  std::vector<float>().swap(runState.blockOutputs);
  std::vector<float>().swap(runState.workArea);
  runState.workVectors = 0;
  releaseResultStore(runState.resultStore);
}

namespace {

// The points per series the recording works with: the store's own length,
// whatever the setting says now. A length below 2 would give no interval.
int recordLength() {
  if (runState.resultStore.seriesCount > 0 || runState.diskMode) {
    return runState.resultStore.graphLength;
  }
  return std::max<int>(runState.graphLength, 2);
}

void allocateWorkArea(int vectors) {
  runState.workArea.assign(std::size_t(vectors) * preparedModel.stateCount, 0.0f);
  runState.workVectors = vectors;
}

// A continued run may use a method that needs more vectors than the one the
// run started with; the state and its derivative carry over.
void growWorkArea(int vectors) {
  if (runState.workVectors >= vectors) return;
  std::vector<float> kept(runState.workArea.begin(),
                          runState.workArea.begin() + 2 * std::size_t(preparedModel.stateCount));
  allocateWorkArea(vectors);
  std::copy(kept.begin(), kept.end(), runState.workArea.begin());
}

void setStartingStates() {
  float* x = workVector(0);
  for (const StateBlockEntry& owner : preparedModel.stateBlockList) {
    const BlockNode& node = modelStore.blocks[owner.block - 1];
    const int k = blockStateCount(node.type, node.params.data(), node.paramCount());
    const int have = std::min<int>(k, node.paramCount());
    float* first = x + (owner.firstState - 1);
    std::fill(first, first + (k - have), 0.0f);
    std::copy(node.params.end() - have, node.params.end(), first + (k - have));
  }
  for (BlockNode& node : modelStore.blocks) {
    if (node.params.empty()) continue;
    if (node.type == 40) node.params[0] = runningMinStart;
    if (node.type == 41) node.params[0] = runningMaxStart;
  }
}

void writeDiskPoint(int point) {
  if (diskStoreHooks.writePoint != nullptr) {
    diskStoreHooks.writePoint(point, runState.blockOutputs.data(), runState.recordedCount);
  }
}

// Sets up the result store; false when the run cannot record.
bool setUpRecording() {
  const int count = blockCount();
  if (runState.recordedCount == 0) runState.recordedCount = static_cast<int16_t>(count);
  const int length = std::max<int>(runState.graphLength, 2);
  const uint64_t free = engineHost.largestFreeBlock();
  if (resultStoreBytes(length, runState.recordedCount) >= free) {
    const int fitting =
        static_cast<int>(std::min<uint64_t>(free / (uint64_t(length) * sizeof(float)), 9999));
    if (!runView.offerDiskMode(fitting, count)) {
      runState.recordedCount = 0;
      return false;
    }
    runState.diskMode = true;
    runState.diskRecordCount = 0;
    runState.resultStore.graphLength = static_cast<int16_t>(length);
    runState.pointCount = 1;
    writeDiskPoint(0);
    return true;
  }
  if (!createResultStore(runState.resultStore, length, runState.recordedCount)) {
    engineHost.reportError(20);
    runState.recordedCount = 0;
    return false;
  }
  runState.pointCount = 1;
  recordPoint(runState.resultStore, 0, runState.blockOutputs.data());
  return true;
}

}  // namespace

void startRun(bool fresh, bool fast) {
  if (fresh) runState.runStarted = false;
  if (fast) runState.runChecks = false;
  if (prepareModel()) {
    runView.showRunLabel(fresh, fast, true);
    if (initRun(true)) {
      runView.showStopHint(true);
      runSimulation();
    }
    runView.showRunLabel(fresh, fast, false);
  }
  // Also after a failed preparation: a later normal run must be stoppable.
  if (fast) runState.runChecks = true;
}

bool initRun(bool graphMode) {
  const int vectors = workVectorCount(simSettings.integrationMethod);
  // The error of the last run must not stop this one: a fast run never
  // checks, so it would never clear it.
  runState.runError = 0;
  refreshPaddedValues();
  // A continued run needs the store it records into.
  if (runState.runStarted && graphMode && runState.resultStore.seriesCount == 0 &&
      !runState.diskMode) {
    runState.runStarted = false;
  }
  if (!runState.runStarted) {
    const uint64_t bytes =
        (uint64_t(vectors) * preparedModel.stateCount + blockCount()) * sizeof(float);
    if (bytes >= engineHost.largestFreeBlock()) {
      engineHost.reportError(20);
      return false;
    }
    // The step points from t0 to tK. With tK = t0 no step is taken, and
    // zeroing the setting would make every later fixed-step run fail.
    if (simSettings.tK != simSettings.t0) {
      simSettings.fixedStep = signOf(simSettings.fixedStep, simSettings.tK - simSettings.t0);
    }
    releaseRunBuffers();
    runState.diskMode = false;
    runState.blockOutputs.assign(std::size_t(blockCount()) + 1, 0.0f);
    allocateWorkArea(vectors);
  } else {
    growWorkArea(vectors);
    if (graphMode) {
      if (runState.simTime == simSettings.tK) {
        simSettings.tK = 2 * simSettings.tK;
        runView.showEndTime(simSettings.tK);
        compressGraphs();
      }
      return true;
    }
  }

  runState.simTime = simSettings.t0;
  if (!graphMode) {
    runState.recordInterval = simSettings.tK - simSettings.t0;
  } else {
    runState.recordInterval = (simSettings.tK - simSettings.t0) / float(recordLength() - 1);
    runView.showStartTime(simSettings.t0);
  }
  setStartingStates();
  evaluateModel(simSettings.t0, workVector(0), workVector(1));

  if (graphMode) {
    if (!setUpRecording()) return false;
    for (int16_t& block : modelStore.resultBlock) {
      if (block < 0 || block > blockCount()) block = 0;
    }
    runView.drawEmptyWindows();
  }
  runState.graphsCompressed = false;
  return true;
}

void runSimulation() {
  const int32_t start = engineHost.clockHundredths();
  const float t0 = simSettings.t0;
  for (;;) {
    const float tK = simSettings.tK;
    float a = runState.simTime + runState.recordInterval;
    if (tK > t0 && a > tK) a = tK;
    if (tK < t0 && a < tK) a = tK;
    // An interval too short to move the time at this magnitude would never end the run.
    if (a == runState.simTime) a = tK;
    integrate(a);
    if (runState.runError > 0) {
      engineHost.reportError(26);
      engineHost.showBlock(runState.runError);
      engineHost.readKeyCode();
      runState.optimiserRun = false;
      return;
    }
    runState.runStarted = true;
    if (runState.runError < 0) break;
    if (!runState.optimiserRun) {
      const int length = recordLength();
      // The extra slot takes a last point at tK; beyond it the store is halved anyway.
      if (runState.pointCount >= length &&
          (runState.simTime != tK || runState.pointCount > length)) {
        compressGraphs();
      }
      ++runState.pointCount;
      if (runState.resultStore.seriesCount > 0) {
        recordPoint(runState.resultStore, runState.pointCount - 1, runState.blockOutputs.data());
      } else if (runState.diskMode) {
        writeDiskPoint(runState.pointCount - 1);
      }
      runView.redrawWindows();
    }
    if (a == tK) break;
  }
  if (runState.optimiserRun) {
    if (runState.runError == -1) runState.optimiserRun = false;
    return;
  }
  runView.showSimTime(runState.simTime);
  int32_t elapsed = engineHost.clockHundredths() - start;
  if (elapsed < 0) elapsed = 0;
  char text[40];
  formatElapsedTime(elapsed, text, sizeof text);
  runView.openTimeBox(text);
  runView.showStopHint(false);
  if (runState.runError == 0) engineHost.reportError(-1);
  runView.closeTimeBox();
}

void compressGraphs() {
  runState.pointCount = static_cast<int16_t>(recordLength() / 2);
  if (runState.resultStore.seriesCount > 0) {
    halvePoints(runState.resultStore, runState.pointCount);
  } else if (runState.diskMode && diskStoreHooks.halvePoints != nullptr) {
    diskStoreHooks.halvePoints(runState.pointCount);
  }
  runState.recordInterval = 2 * runState.recordInterval;
  runState.graphsCompressed = true;
}

const float* resultColumn(int block, int& rows) {
  const float* series = seriesOf(runState.resultStore, block);
  rows = series != nullptr
             ? std::min<int>(runState.pointCount, runState.resultStore.graphLength + 1)
             : 0;
  return series;
}

void formatClockTime(int32_t hundredths, char* text, int size) {
  const int32_t hh = hundredths / 360000;
  const int32_t mm = (hundredths / 6000) % 60;
  const int32_t ss = (hundredths / 100) % 60;
  const int32_t cc = hundredths % 100;
  std::snprintf(text, std::size_t(size), "%02d:%02d:%02d.%02d", int(hh), int(mm), int(ss),
                int(cc));
}

void formatElapsedTime(int32_t hundredths, char* text, int size) {
  // " Время счета= " in CP866.
  static const char label[] = " \x82\xe0\xa5\xac\xef \xe1\xe7\xa5\xe2\xa0= ";
  char clock[24];
  formatClockTime(hundredths, clock, sizeof clock);
  std::snprintf(text, std::size_t(size), "%s%s", label, clock);
}

}  // namespace trox
