// Fixtures of the optimisation tests: a plain function behind the real search
// methods, a host that records errors and presses ESC on demand, and small
// models with a known optimum.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/engine_host.h"
#include "model/model_store.h"
#include "opt/opt_progress.h"
#include "opt/optimisation.h"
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

inline GoalAnswer evaluatePlain() {
  OptimisationRun& run = optimisationRun;
  for (int i = 0; i < run.n; ++i) *run.param[i] = run.trial[i];
  plainGoal.points.emplace_back(run.trial.begin(), run.trial.begin() + run.n);
  if (plainGoal.stopAfter >= 0 && int(plainGoal.points.size()) > plainGoal.stopAfter)
    return {0, false};
  return recordEvaluation(plainGoal.fn(run.trial.data()));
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

inline GoalAnswer countingGoal() {
  ++records.goalRuns;
  const OptimisationRun& run = optimisationRun;
  records.trials.emplace_back(run.trial.begin(), run.trial.begin() + run.n);
  return evaluateGoal();
}

// Puts every subsystem as at program start and wires the recording host.
inline void resetAll() {
  resetModel();
  resetSimSettings();
  resetRunState();
  discardDerivedData();
  modelStore.modelSaved = true;
  modelStore.modelChanged = false;
  resetRandom();
  resetEngineHost();
  resetOptProgress();
  resetOptimisationSettings();
  resetOptimisationRun();
  plainGoal = PlainGoal{};
  records = Records{};
  engineHost.reportError = [](int code) { records.errors.push_back(code); };
  engineHost.keyWaiting = escWaiting;
  engineHost.readKeyCode = []() { return escWaiting() ? keyEsc : keyOther; };
  optProgress.runStart = []() { ++records.runStarts; };
  optProgress.runEnd = []() { ++records.runEnds; };
  optProgress.elapsedTime = [](const char*) { ++records.elapsedTexts; };
  optProgress.evaluation = [](int32_t evaluations, float, float) {
    records.evaluations = evaluations;
    ++records.evaluationRows;
  };
  optProgress.summary = [](int32_t evaluations, int32_t improvements, float bestValue) {
    ++records.summaries;
    records.summaryEvaluations = evaluations;
    records.summaryImprovements = improvements;
    records.summaryBest = bestValue;
  };
  optProgress.chooseGoalBlock = []() { ++records.goalChoices; };
  optProgress.editParamTable = []() { ++records.tableEdits; };
}

// A search over n coordinates of the plain goal, starting at start.
inline void usePlainGoal(float (*fn)(const float*), const Point& lower, const Point& upper,
                         const Point& start) {
  OptimisationRun& run = optimisationRun;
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
  block.x = int16_t(40 * blockCount());
  block.params = std::move(params);
  appendBlock(block);
  return blockCount();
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
  simSettings.integrationMethod = methodRungeKutta;
  simSettings.fixedStep = 0.1f;
  simSettings.t0 = 0;
  simSettings.tK = 1;
}

inline void setGoal(int block) { optimisationSettings.goalBlock = int16_t(block); }

inline void addOptParam(int block, int paramIndex, float minimum, float maximum) {
  OptimisationSettings& s = optimisationSettings;
  s.OptParamTable[s.optParamCount] = {int16_t(block), int16_t(paramIndex), minimum, maximum};
  ++s.optParamCount;
}

inline float param(int block, int paramIndex) { return getBlock(block).params[paramIndex - 1]; }

inline bool completionSignalled() {
  for (int code : records.errors) {
    if (code == -1) return true;
  }
  return false;
}

}  // namespace trox::test
