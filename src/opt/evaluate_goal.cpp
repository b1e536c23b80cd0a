// One evaluation of the goal: a complete simulation run at the trial point,
// its elapsed time, the count and the best point so far.
#include "engine/engine.h"
#include "opt/optimisation.h"
#include "sim/run.h"

namespace trox {

void resetOptimisationRun(Engine& engine) { engine.optimisationRun = OptimisationRun{}; }

GoalAnswer evaluateGoal(Engine& engine) {
  const OptimisationRun& run = engine.optimisationRun;
  // A spent budget stops the search before the next run, as ESC would at its first step.
  if (run.evaluationBudget >= 0 && run.evaluations >= run.evaluationBudget) return {0, false};
  for (int i = 0; i < run.n; ++i) *run.param[i] = run.trial[i];
  initRun(engine,
          false);  // set up before the first evaluation; a failure here leaves the old buffers
  const int32_t start = engine.host.clockHundredths();
  runSimulation(engine);
  const int32_t end = engine.host.clockHundredths();
  // ESC, a Fehlberg failure or an overflow cleared the flag; a Kutta-Merson
  // failure keeps it, and its evaluation counts as one that reached no goal
  // value: the outputs where the run stopped are no result of the trial point.
  if (!engine.runState.optimiserRun) return {0, false};

  engine.host.evaluationTime(start, end);
  const std::vector<float>& outputs = engine.runState.blockOutputs;
  const bool reachedEnd = engine.runState.runError != -2;
  const float f = reachedEnd && run.goalBlock > 0 && size_t(run.goalBlock) < outputs.size()
                      ? outputs[run.goalBlock]
                      : infiniteValue;
  return recordEvaluation(engine, f);
}

GoalAnswer recordEvaluation(Engine& engine, float f) {
  OptimisationRun& run = engine.optimisationRun;
  ++run.evaluations;
  // The model's cells, not trial: a parameter that is also a block's memory
  // holds what the run left in it.
  if (f < run.bestValue) {
    for (int i = 0; i < run.n; ++i) run.best[i] = *run.param[i];
    run.bestValue = f;
    ++run.improvements;
  }
  engine.host.evaluationDone(run.evaluations, f, run.bestValue);
  return {f, true};
}

}  // namespace trox
