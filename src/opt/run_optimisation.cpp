// The F3 command of the optimisation screen: from the checks of the goal and
// the parameter table to the best values written back and the summary.
#include "engine/engine.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "opt/optimisation.h"
#include "sim/derived_data.h"
#include "sim/prepare.h"
#include "sim/run.h"

namespace trox {
namespace {

bool validEntry(Engine& engine, const OptParamEntry& entry) {
  if (entry.block < 1 || entry.block > blockCount(engine)) return false;
  return entry.paramIndex >= 1 && entry.paramIndex <= getBlock(engine, entry.block).paramCount();
}

// Deleting blocks on the optimisation screen can leave the goal or table
// entries naming blocks that are gone (or parameters the block no longer has);
// looking them up would end the program. Such a goal counts as not chosen and
// such an entry is dropped, the last entry taking its place as in the table.
void dropStaleReferences(Engine& engine) {
  OptimisationSettings& s = engine.optimisationSettings;
  if (s.goalBlock < 0 || s.goalBlock > blockCount(engine)) s.goalBlock = 0;
  if (s.optParamCount < 0) s.optParamCount = 0;
  if (s.optParamCount > maxOptParams) s.optParamCount = maxOptParams;
  for (int i = 0; i < s.optParamCount;) {
    if (validEntry(engine, s.OptParamTable[i])) {
      ++i;
    } else {
      s.OptParamTable[i] = s.OptParamTable[s.optParamCount - 1];
      --s.optParamCount;
    }
  }
}

// References, bounds and the starting point. The goal seam survives, so a
// test's counting goal stays in force.
void beginSearch(Engine& engine) {
  const OptimisationSettings& s = engine.optimisationSettings;
  OptimisationRun& run = engine.optimisationRun;
  GoalAnswer (*goal)(Engine&) = run.goal;
  const int32_t budget = run.evaluationBudget;
  run = OptimisationRun{};
  run.goal = goal;
  run.evaluationBudget = budget;
  run.n = s.optParamCount;
  run.goalBlock = s.goalBlock;
  engine.runState.optimiserRun = true;
  run.bestValue = infiniteValue;
  for (int i = 0; i < run.n; ++i) {
    const OptParamEntry& entry = s.OptParamTable[i];
    run.param[i] = &getBlock(engine, entry.block).params[entry.paramIndex - 1];
    const float value = *run.param[i];
    run.lower[i] = entry.minimum;
    run.upper[i] = entry.maximum;
    run.trial[i] = value;
    if (value < entry.minimum || value > entry.maximum) {
      run.trial[i] = toStored((double(entry.maximum) - entry.minimum) / 2 + entry.minimum);
    }
    run.best[i] = value;
  }
  run.evaluations = 0;
  run.improvements = 0;
}

}  // namespace

void runOptimisation(Engine& engine) {
  OptimisationSettings& s = engine.optimisationSettings;
  dropStaleReferences(engine);
  if (s.goalBlock == 0) {
    engine.host.reportError(39);
    engine.host.chooseGoalBlock();
    dropStaleReferences(engine);
    if (s.goalBlock == 0) return;
  }
  if (s.optParamCount == 0) {
    engine.host.reportError(40);
    engine.host.editParamTable();
    dropStaleReferences(engine);
    if (s.optParamCount == 0) return;
  }

  discardDerivedData(engine);
  if (!prepareModel(engine)) return;
  if (!initRun(engine, false)) return;

  engine.host.optimisationStarted();
  beginSearch(engine);

  switch (s.optMethod) {
    case optCoordinateDescent:
      coordinateDescent(engine);
      break;
    case optDirectSearch:
      directSearch(engine);
      break;
    case optMonteCarlo:
      monteCarlo(engine);
      break;
    default:
      break;
  }

  engine.runState.optimiserRun = false;
  engine.host.optimisationEnded();
  OptimisationRun& run = engine.optimisationRun;
  for (int i = 0; i < run.n; ++i) *run.param[i] = run.best[i];
  engine.modelStore.modelChanged = true;
  engine.modelStore.modelSaved = false;
  engine.host.optimisationSummary(run.evaluations, run.improvements, run.bestValue);
  if (engine.runState.runError == 0) engine.host.reportError(-1);
}

}  // namespace trox
