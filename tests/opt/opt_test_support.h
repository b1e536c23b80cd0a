// Fixtures of the optimisation tests: a plain function behind the real search
// methods, a host that records errors and presses ESC on demand, and small
// models with a known optimum.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "model/engine_host.h"
#include "model/model_store.h"
#include "opt/optimisation.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "sim/random.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox::test {

using Point = std::vector<float>;

// The goal as a plain function of the trial point. The trial is written into
// cells (standing for the model parameters) and the evaluation is counted by
// the engine's own recordEvaluation, so the methods see exactly what a
// simulation would give them.
struct PlainGoal {
  float (*fn)(const float* x) = nullptr;
  int stopAfter = -1;         // calls answered before the next one answers stop; -1 = never
  std::vector<Point> points;  // every point evaluated, stopped calls included
  std::array<float, maxOptParams> cells{};
};

inline PlainGoal plainGoal;

inline GoalAnswer evaluatePlain(Engine&) {
  OptimisationRun& run = programEngine().optimisationRun;
  for (int i = 0; i < run.n; ++i) *run.param[i] = run.trial[i];
  plainGoal.points.emplace_back(run.trial.begin(), run.trial.begin() + run.n);
  if (plainGoal.stopAfter >= 0 && int(plainGoal.points.size()) > plainGoal.stopAfter)
    return {0, false};
  return recordEvaluation(programEngine(), plainGoal.fn(run.trial.data()));
}

// Host and sink records.
struct Records {
  std::vector<int> errors;
  int escAfterEvaluations = -1;  // ESC is waiting once this many were counted; -1 = never
  int32_t evaluations = 0;       // from the progress sink
  int evaluationRows = 0;
  int elapsedTexts = 0;
  int runStarts = 0;
  int runEnds = 0;
  int summaries = 0;
  int32_t summaryEvaluations = -1;
  int32_t summaryImprovements = -1;
  float summaryBest = 0;
  int goalChoices = 0;
  int tableEdits = 0;
  int goalRuns = 0;           // calls of evaluateGoal through countingGoal
  std::vector<Point> trials;  // trial point of each of those calls
};

inline Records records;

inline bool escWaiting() {
  return records.escAfterEvaluations >= 0 && records.evaluations >= records.escAfterEvaluations;
}

inline GoalAnswer countingGoal(Engine&) {
  ++records.goalRuns;
  const OptimisationRun& run = programEngine().optimisationRun;
  records.trials.emplace_back(run.trial.begin(), run.trial.begin() + run.n);
  return evaluateGoal(programEngine());
}

// The host: errors, ESC on demand and the progress reports go into records; the goal-block
// and parameter-table dialogues run what a test puts behind them.
class RecordingHost : public EngineHost {
 public:
  std::function<void()> goalDialogue, tableDialogue;
  uint32_t freeBytes = UINT32_MAX;

  uint32_t largestFreeBlock() override { return freeBytes; }
  void reportError(int code) override { records.errors.push_back(code); }
  bool stopRequested() override { return escWaiting(); }
  void chooseGoalBlock() override {
    ++records.goalChoices;
    if (goalDialogue) goalDialogue();
  }
  void editParamTable() override {
    ++records.tableEdits;
    if (tableDialogue) tableDialogue();
  }
  void optimisationStarted() override { ++records.runStarts; }
  void optimisationEnded() override { ++records.runEnds; }
  void evaluationTime(int32_t, int32_t) override { ++records.elapsedTexts; }
  void evaluationDone(int32_t evaluations, float, float) override {
    records.evaluations = evaluations;
    ++records.evaluationRows;
  }
  void optimisationSummary(int32_t evaluations, int32_t improvements, float bestValue) override {
    ++records.summaries;
    records.summaryEvaluations = evaluations;
    records.summaryImprovements = improvements;
    records.summaryBest = bestValue;
  }
};

inline RecordingHost recordingHost;

// Makes the program's engine anew with the recording host; the model counts as saved.
inline void resetAll() {
  plainGoal = PlainGoal{};
  records = Records{};
  recordingHost.goalDialogue = nullptr;
  recordingHost.tableDialogue = nullptr;
  recordingHost.freeBytes = UINT32_MAX;
  startProgramEngine(recordingHost);
}

// A search over n coordinates of the plain goal, starting at start.
inline void usePlainGoal(float (*fn)(const float*), const Point& lower, const Point& upper,
                         const Point& start) {
  OptimisationRun& run = programEngine().optimisationRun;
  plainGoal.fn = fn;
  run.goal = evaluatePlain;
  run.n = int(start.size());
  for (int i = 0; i < run.n; ++i) {
    run.param[i] = &plainGoal.cells[i];
    plainGoal.cells[i] = start[i];
    run.lower[i] = lower[i];
    run.upper[i] = upper[i];
    run.trial[i] = start[i];
    run.best[i] = start[i];
  }
  run.bestValue = infiniteValue;
}

inline int addBlock(int16_t type, std::vector<float> params, int16_t input1 = 0,
                    int16_t input2 = 0) {
  BlockNode block;
  block.type = type;
  block.input1 = input1;
  block.input2 = input2;
  block.x = int16_t(40 * blockCount(programEngine()));
  block.params = std::move(params);
  appendBlock(programEngine(), block);
  return blockCount(programEngine());
}

// Mean square of (K1 - 3) over t in [0, 1]: the goal block's output at tK = 1
// is (K1 - 3)^2. K1 is parameter 1 of block 2. Returns the goal block.
inline int buildGainModel(float k1) {
  const int one = addBlock(13, {1});
  const int gain = addBlock(43, {k1}, int16_t(one));
  const int target = addBlock(13, {3});
  const int difference = addBlock(23, {}, int16_t(gain), int16_t(target));
  return addBlock(11, {0}, int16_t(difference));
}

// (K1 - 3)^2 + (K2 + 2)^2 at tK = 1; K1 is block 2, K2 block 6 (parameter 1 each).
inline int buildTwoGainModel(float k1, float k2) {
  const int first = buildGainModel(k1);
  const int one = 1;
  const int gain = addBlock(43, {k2}, int16_t(one));
  const int target = addBlock(13, {-2});
  const int difference = addBlock(23, {}, int16_t(gain), int16_t(target));
  const int second = addBlock(11, {0}, int16_t(difference));
  return addBlock(24, {}, int16_t(first), int16_t(second));
}

// A short, exact enough run for tests: Runge-Kutta with ten steps.
inline void useQuickRuns() {
  programEngine().simSettings.integrationMethod = methodRungeKutta;
  programEngine().simSettings.fixedStep = 0.1f;
  programEngine().simSettings.t0 = 0;
  programEngine().simSettings.tK = 1;
}

inline void setGoal(int block) { programEngine().optimisationSettings.goalBlock = int16_t(block); }

inline void addOptParam(int block, int paramIndex, float minimum, float maximum) {
  OptimisationSettings& s = programEngine().optimisationSettings;
  s.OptParamTable[s.optParamCount] = {int16_t(block), int16_t(paramIndex), minimum, maximum};
  ++s.optParamCount;
}

inline float param(int block, int paramIndex) {
  return getBlock(programEngine(), block).params[paramIndex - 1];
}

inline bool completionSignalled() {
  for (int code : records.errors) {
    if (code == -1) return true;
  }
  return false;
}

}  // namespace trox::test
