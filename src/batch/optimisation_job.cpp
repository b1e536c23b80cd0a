// The optimisation of the batch tool and the Python module.
#include "batch/optimisation_job.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "model/model_store.h"
#include "sim/derived_data.h"
#include "sim/prepare.h"
#include "sim/run.h"

namespace trox {

std::string optParamProblem(Engine& engine, const OptParamEntry& entry) {
  if (entry.block < 1 || entry.block > blockCount(engine)) return "names no block of the model";
  if (entry.paramIndex < 1 || entry.paramIndex > getBlock(engine, entry.block).paramCount()) {
    return "names no parameter of block " + std::to_string(entry.block);
  }
  if (!std::isfinite(entry.minimum) || !std::isfinite(entry.maximum) ||
      !(entry.minimum <= entry.maximum)) {
    return "needs finite bounds MIN <= MAX";
  }
  return "";
}

bool setUpOptimisation(Engine& engine, const OptimisationJob& job) {
  resetOptimisationSettings(engine);
  OptimisationSettings& settings = engine.optimisationSettings;
  for (const OptParamEntry& entry : job.params) {
    settings.OptParamTable[settings.optParamCount++] = entry;
  }
  settings.goalBlock = static_cast<int16_t>(job.goal);
  settings.optMethod = static_cast<int16_t>(job.method);
  if (job.interval) settings.uncertaintyInterval = *job.interval;
  engine.optimisationRun.evaluationBudget =
      job.evalsAllowed >= 0 ? int32_t(std::min<int64_t>(job.evalsAllowed, INT32_MAX)) : -1;
  // The search prepares the model itself, silently on failure; preparing
  // first gives the refusal its error.
  discardDerivedData(engine);
  return prepareModel(engine);
}

SearchOutcome runOptimisationJob(Engine& engine) {
  runOptimisation(engine);
  const RunState& run = engine.runState;
  if (run.runError > 0) return SearchOutcome::overflow;
  if (run.stepBudgetSpent) return SearchOutcome::stepBudgetSpent;
  if (run.runError == -1) return SearchOutcome::stepFailure;
  return SearchOutcome::completed;
}

}  // namespace trox
