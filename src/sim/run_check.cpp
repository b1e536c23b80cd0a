// checkRunState: overflow of a block output, the stop request and the step budget, once per
// integration step.
#include "sim/run_check.h"

#include <cmath>

#include "engine/engine.h"

namespace trox {

void checkRunState(Engine& engine) {
  RunState& run = engine.runState;
  run.runError = 0;
  const float* out = run.blockOutputs.data();
  const int count = static_cast<int>(run.blockOutputs.size()) - 1;
  // A NaN output is never below the limit: it counts as an overflow, or a run
  // full of NaNs would end as a success. The common case, nothing out of
  // range, is one branch-free sweep; only then is the highest block sought.
  bool outOfRange = false;
  for (int n = 1; n <= count; ++n) outOfRange |= !(std::fabs(out[n]) <= overflowLimit);
  if (outOfRange) {
    for (int n = count; n >= 1; --n) {
      if (!(std::fabs(out[n]) <= overflowLimit)) {
        run.runError = static_cast<int16_t>(n);
        break;
      }
    }
  }
  if (engine.host.stopRequested()) run.runError = -1;
  if (run.stepBudget == 0) {
    run.stepBudgetSpent = true;
    run.runError = -1;
  } else if (run.stepBudget > 0) {
    --run.stepBudget;
  }
}

}  // namespace trox
