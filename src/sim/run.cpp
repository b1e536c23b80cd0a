// The simulation run: startRun, initRun and the interval loop of runSimulation.
#include "sim/run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "model/catalogue.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "model/numeric.h"
#include "sim/evaluate.h"
#include "sim/integrate.h"
#include "sim/prepare.h"
#include "sim/recording.h"
#include "sim/settings.h"

namespace trox {

void resetRunState(Engine& engine) {
  releaseRunBuffers(engine);
  engine.runState = RunState{};
}

int workStride(const Engine& engine) {
  const int n = engine.preparedModel.stateCount;
  return n % 8 >= 2 ? (n + 7) / 8 * 8 : n;
}

float* workVector(Engine& engine, int k) {
  return engine.runState.workArea.data() + engine.runState.workOffset +
         std::size_t(k) * workStride(engine);
}

void releaseRunBuffers(Engine& engine) {
  std::vector<float>().swap(engine.runState.blockOutputs);
  std::vector<float>().swap(engine.runState.workArea);
  engine.runState.workOffset = 0;
  engine.runState.workVectors = 0;
  releaseResultStore(engine.runState.resultStore);
}

namespace {

// The work vectors start on a multiple of the smallest power of two from 64
// bytes that holds them all, or of a page: a small model's vectors then lie
// within one page. A vector store that straddles two pages hands nothing on
// to the loads that read it back, and the methods' loops store every stage's
// states so: a short run took up to a quarter longer where its vectors
// happened to fall across a page boundary.
void allocateWorkArea(Engine& engine, int vectors) {
  constexpr std::size_t page = 4096;
  RunState& run = engine.runState;
  const std::size_t count = std::size_t(vectors) * workStride(engine);
  std::size_t alignment = 64;
  while (alignment < page && alignment < count * sizeof(float)) alignment *= 2;
  run.workArea.assign(count + alignment / sizeof(float), 0.0f);
  const std::size_t start = reinterpret_cast<uintptr_t>(run.workArea.data()) % alignment;
  run.workOffset = (alignment - start) % alignment / sizeof(float);
  run.workVectors = vectors;
}

// A continued run may use a method that needs more vectors than the one the
// run started with; the state and its derivative carry over.
void growWorkArea(Engine& engine, int vectors) {
  if (engine.runState.workVectors >= vectors) return;
  const float* x = workVector(engine, 0);
  const std::vector<float> kept(x, x + 2 * std::size_t(workStride(engine)));
  allocateWorkArea(engine, vectors);
  std::copy(kept.begin(), kept.end(), workVector(engine, 0));
}

void setStartingStates(Engine& engine) {
  float* x = workVector(engine, 0);
  for (const StateBlockEntry& owner : engine.preparedModel.stateBlockList) {
    const BlockNode& node = engine.modelStore.blocks[owner.block - 1];
    const int k = blockStateCount(node.type, node.params.data(), node.paramCount());
    const int have = std::min<int>(k, node.paramCount());
    float* first = x + (owner.firstState - 1);
    std::fill(first, first + (k - have), 0.0f);
    std::copy(node.params.end() - have, node.params.end(), first + (k - have));
  }
  for (BlockNode& node : engine.modelStore.blocks) {
    if (node.params.empty()) continue;
    if (node.type == 40) node.params[0] = runningMinStart;
    if (node.type == 41) node.params[0] = runningMaxStart;
  }
}

// Where the interval being run ends. A recorded interval ends at the time its
// point is shown at, t0 + pointCount x interval, also when a continued run
// resumes after an ESC or a halving; a sum of intervals from simTime would put
// every later point off by the part of an interval run before. (The
// recording count keeps the loop finite: the end grows with every point.)
float intervalEnd(const RunState& run, float t0) {
  if (run.optimiserRun) return run.simTime + run.recordInterval;
  return t0 + float(run.pointCount) * run.recordInterval;
}

}  // namespace

void startRun(Engine& engine, bool fresh, bool fast) {
  if (fresh) engine.runState.runStarted = false;
  if (fast) engine.runState.runChecks = false;
  if (prepareModel(engine)) {
    engine.host.showRunLabel(fresh, fast, true);
    if (initRun(engine, true)) {
      engine.host.showStopHint(true);
      runSimulation(engine);
    }
    engine.host.showRunLabel(fresh, fast, false);
  }
  // Also after a failed preparation: a later normal run must be stoppable.
  if (fast) engine.runState.runChecks = true;
}

bool initRun(Engine& engine, bool graphMode) {
  const int vectors = workVectorCount(engine.simSettings.integrationMethod);
  // The error of the last run must not stop this one: a fast run never
  // checks, so it would never clear it.
  engine.runState.runError = 0;
  refreshPaddedValues(engine);
  // A continued run needs the store it records into.
  if (engine.runState.runStarted && graphMode && engine.runState.resultStore.seriesCount == 0 &&
      !engine.runState.diskMode) {
    engine.runState.runStarted = false;
  }
  if (!engine.runState.runStarted) {
    // The work vectors and outputs the model needs; not the padding and the
    // alignment of the vectors, which are this program's own.
    const uint64_t bytes =
        (uint64_t(vectors) * engine.preparedModel.stateCount + blockCount(engine)) * sizeof(float);
    if (bytes >= engine.host.largestFreeBlock()) {
      engine.host.reportError(20);
      return false;
    }
    // The step points from t0 to tK. With tK = t0 no step is taken, and
    // zeroing the setting would make every later fixed-step run fail.
    if (engine.simSettings.tK != engine.simSettings.t0) {
      engine.simSettings.fixedStep =
          signOf(engine.simSettings.fixedStep, engine.simSettings.tK - engine.simSettings.t0);
    }
    releaseRunBuffers(engine);
    engine.runState.diskMode = false;
    engine.runState.blockOutputs.assign(std::size_t(blockCount(engine)) + 1, 0.0f);
    allocateWorkArea(engine, vectors);
  } else {
    growWorkArea(engine, vectors);
    if (graphMode) {
      if (engine.runState.simTime == engine.simSettings.tK) {
        engine.simSettings.tK = 2 * engine.simSettings.tK;
        engine.host.showEndTime(engine.simSettings.tK);
        compressGraphs(engine);
      }
      return true;
    }
  }

  engine.runState.simTime = engine.simSettings.t0;
  if (!graphMode) {
    engine.runState.recordInterval = engine.simSettings.tK - engine.simSettings.t0;
  } else {
    engine.runState.recordInterval =
        (engine.simSettings.tK - engine.simSettings.t0) / float(recordLength(engine) - 1);
    engine.host.showStartTime(engine.simSettings.t0);
  }
  setStartingStates(engine);
  evaluateModel(engine, engine.simSettings.t0, workVector(engine, 0), workVector(engine, 1));

  if (graphMode) {
    if (!setUpRecording(engine)) return false;
    // A switched-off window (-n) stays off until the user switches it on again.
    for (int16_t& block : engine.modelStore.resultBlock) {
      if (block > blockCount(engine)) block = 0;
    }
    engine.host.drawEmptyWindows();
  }
  engine.runState.graphsCompressed = false;
  return true;
}

void runSimulation(Engine& engine) {
  const int32_t start = engine.host.clockHundredths();
  const float t0 = engine.simSettings.t0;
  for (;;) {
    const float tK = engine.simSettings.tK;
    float a = intervalEnd(engine.runState, t0);
    if (tK > t0 && a > tK) a = tK;
    if (tK < t0 && a < tK) a = tK;
    // What the 32-bit arithmetic of the interval ends leaves short of tK is rounding,
    // not an interval: over 500 intervals it can reach a few thousandths of one.
    if (std::fabs(tK - a) < std::fabs(engine.runState.recordInterval) / 10) a = tK;
    // An interval too short to move the time at this magnitude would never end the run.
    if (a == engine.runState.simTime && engine.runState.optimiserRun) a = tK;
    integrate(engine, a);
    if (engine.runState.runError > 0) {
      engine.host.reportError(26);
      engine.host.showBlock(engine.runState.runError);
      engine.host.takeKey();
      engine.runState.optimiserRun = false;
      return;
    }
    engine.runState.runStarted = true;
    if (engine.runState.runError < 0) break;
    if (!engine.runState.optimiserRun) {
      recordNextPoint(engine);
      engine.host.redrawWindows(engine.runState.graphsCompressed);
      engine.runState.graphsCompressed = false;
    }
    if (a == tK) break;
  }
  if (engine.runState.optimiserRun) {
    if (engine.runState.runError == -1) engine.runState.optimiserRun = false;
    return;
  }
  engine.host.showSimTime(engine.runState.simTime);
  int32_t elapsed = engine.host.clockHundredths() - start;
  if (elapsed < 0) elapsed = 0;
  engine.host.openTimeBox(elapsed);
  engine.host.showStopHint(false);
  if (engine.runState.runError == 0) engine.host.reportError(-1);
  engine.host.closeTimeBox();
}

}  // namespace trox
