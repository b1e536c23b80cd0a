// The fresh run of the batch tool and the Python module.
#include "batch/simulation_job.h"

#include "engine/engine.h"
#include "sim/prepare.h"
#include "sim/run.h"

namespace trox {

RunOutcome runFreshSimulation(Engine& engine, int points) {
  RunState& run = engine.runState;
  run.graphLength = static_cast<int16_t>(points);
  run.runStarted = false;
  if (!prepareModel(engine)) return RunOutcome::refused;
  if (!initRun(engine, true)) return RunOutcome::notStarted;
  runSimulation(engine);
  if (run.runError > 0) return RunOutcome::overflow;
  if (run.runError < 0) {
    return run.stepBudgetSpent ? RunOutcome::stepBudgetSpent : RunOutcome::stepFailure;
  }
  return RunOutcome::completed;
}

float recordedPointTime(const Engine& engine, int i) {
  return engine.simSettings.t0 + float(i) * engine.runState.recordInterval;
}

}  // namespace trox
