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

// The last point of a run that reached its end was recorded at that end, which i x delta
// can miss by a unit in the last place.
float recordedPointTime(const Engine& engine, int i) {
  const RunState& run = engine.runState;
  if (run.runError == 0 && i == run.pointCount - 1) return run.simTime;
  return engine.simSettings.t0 + float(i) * run.recordInterval;
}

}  // namespace trox
