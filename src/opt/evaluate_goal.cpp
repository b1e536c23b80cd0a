// One evaluation of the goal: a complete simulation run at the trial point,
// its elapsed time, the count and the best point so far.
#include "model/engine_host.h"
#include "opt/opt_progress.h"
#include "opt/optimisation.h"
#include "sim/run.h"

namespace trox {

OptimisationRun optimisationRun;

void resetOptimisationRun() { optimisationRun = OptimisationRun{}; }

std::string elapsedStepText(int32_t startHundredths, int32_t endHundredths) {
  int32_t e = endHundredths - startHundredths;
  if (e < 0) e = 0;
  char digits[24];
  formatClockTime(e, digits, sizeof digits);
  // " Время счета текущего шага: "
  std::string text =
      " \x82\xE0\xA5\xAC\xEF \xE1\xE7\xA5\xE2\xA0 \xE2\xA5\xAA\xE3\xE9\xA5\xA3\xAE "
      "\xE8\xA0\xA3\xA0: ";
  return text + digits;
}

GoalAnswer evaluateGoal() {
  const OptimisationRun& run = optimisationRun;
  for (int i = 0; i < run.n; ++i) *run.param[i] = run.trial[i];
  initRun(false);  // set up before the first evaluation; a failure here leaves the old buffers
  const int32_t start = engineHost.clockHundredths();
  runSimulation();
  const int32_t end = engineHost.clockHundredths();
  // ESC, a Fehlberg failure or an overflow cleared the flag; a Kutta-Merson
  // failure keeps it, and its evaluation counts with the outputs where it stopped.
  if (!runState.optimiserRun) return {0, false};

  optProgress.elapsedTime(elapsedStepText(start, end).c_str());
  const std::vector<float>& outputs = runState.blockOutputs;
  const float f = run.goalBlock > 0 && size_t(run.goalBlock) < outputs.size()
                      ? outputs[run.goalBlock]
                      : infiniteValue;
  return recordEvaluation(f);
}

GoalAnswer recordEvaluation(float f) {
  OptimisationRun& run = optimisationRun;
  ++run.evaluations;
  // The model's cells, not trial: a parameter that is also a block's memory
  // holds what the run left in it.
  if (f < run.bestValue) {
    for (int i = 0; i < run.n; ++i) run.best[i] = *run.param[i];
    run.bestValue = f;
    ++run.improvements;
  }
  optProgress.evaluation(run.evaluations, f, run.bestValue);
  return {f, true};
}

}  // namespace trox
