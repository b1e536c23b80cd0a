// The F3 command of the optimisation screen: from the checks of the goal and
// the parameter table to the best values written back and the summary.
#include "model/engine_host.h"
#include "model/model_store.h"
#include "opt/opt_progress.h"
#include "opt/optimisation.h"
#include "sim/derived_data.h"
#include "sim/prepare.h"
#include "sim/run.h"

namespace trox {
namespace {

bool validEntry(const OptParamEntry& entry) {
  if (entry.block < 1 || entry.block > blockCount()) return false;
  return entry.paramIndex >= 1 && entry.paramIndex <= getBlock(entry.block).paramCount();
}

// Deleting blocks on the optimisation screen can leave the goal or table
// entries naming blocks that are gone (or parameters the block no longer has);
// looking them up would end the program. Such a goal counts as not chosen and
// such an entry is dropped, the last entry taking its place as in the table.
void dropStaleReferences() {
  OptimisationSettings& s = optimisationSettings;
  if (s.goalBlock < 0 || s.goalBlock > blockCount()) s.goalBlock = 0;
  if (s.optParamCount < 0) s.optParamCount = 0;
  if (s.optParamCount > maxOptParams) s.optParamCount = maxOptParams;
  for (int i = 0; i < s.optParamCount;) {
    if (validEntry(s.OptParamTable[i])) {
      ++i;
    } else {
      s.OptParamTable[i] = s.OptParamTable[s.optParamCount - 1];
      --s.optParamCount;
    }
  }
}

// References, bounds and the starting point. The goal seam survives, so a
// test's counting goal stays in force.
void beginSearch() {
  const OptimisationSettings& s = optimisationSettings;
  OptimisationRun& run = optimisationRun;
  GoalAnswer (*goal)() = run.goal;
  run = OptimisationRun{};
  run.goal = goal;
  run.n = s.optParamCount;
  run.goalBlock = s.goalBlock;
  runState.optimiserRun = true;
  run.bestValue = infiniteValue;
  for (int i = 0; i < run.n; ++i) {
    const OptParamEntry& entry = s.OptParamTable[i];
    run.param[i] = &getBlock(entry.block).params[entry.paramIndex - 1];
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

void runOptimisation() {
  OptimisationSettings& s = optimisationSettings;
  dropStaleReferences();
  if (s.goalBlock == 0) {
    engineHost.reportError(39);
    optProgress.chooseGoalBlock();
    dropStaleReferences();
    if (s.goalBlock == 0) return;
  }
  if (s.optParamCount == 0) {
    engineHost.reportError(40);
    optProgress.editParamTable();
    dropStaleReferences();
    if (s.optParamCount == 0) return;
  }

  discardDerivedData();
  if (!prepareModel()) return;
  if (!initRun(false)) return;

  optProgress.runStart();
  beginSearch();

  switch (s.optMethod) {
    case optCoordinateDescent:
      coordinateDescent();
      break;
    case optDirectSearch:
      directSearch();
      break;
    case optMonteCarlo:
      monteCarlo();
      break;
    default:
      break;
  }

  optProgress.runEnd();
  OptimisationRun& run = optimisationRun;
  for (int i = 0; i < run.n; ++i) *run.param[i] = run.best[i];
  optProgress.summary(run.evaluations, run.improvements, run.bestValue);
  if (runState.runError == 0) engineHost.reportError(-1);
}

}  // namespace trox
