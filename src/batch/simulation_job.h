// A plain new run of the engine's model, as F3 of the result screen starts
// it, and the times of its recorded points: the work of trox-batch simulate,
// shared with the Python module.
#pragma once

namespace trox {

struct Engine;

enum class RunOutcome {
  completed,
  refused,          // preparation refused the model (the host holds the error and block)
  notStarted,       // initRun failed (no memory for the work area or the result store)
  overflow,         // a block output overflowed (runState.runError = the block)
  stepFailure,      // a step-size failure stopped the run
  stepBudgetSpent,  // the step budget ran out
};

// Prepares the model and runs it afresh from t0 to tK under the engine's
// settings, recording points per block (2 to 500) into the result store.
RunOutcome runFreshSimulation(Engine& engine, int points);

// The time of recorded point i (0-based), formed as the readers form it, t0 + i x delta,
// except that the last point of a completed run carries the end time it was recorded at.
float recordedPointTime(const Engine& engine, int i);

}  // namespace trox
