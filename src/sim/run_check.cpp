// runCheck: overflow of a block output, ESC and F1, once per integration step.
#include "sim/run_check.h"

#include <cmath>

#include "model/engine_host.h"
#include "sim/run.h"

namespace trox {

void runCheck() {
  if (!runState.runChecks) return;
  runState.runError = 0;
  const float* out = runState.blockOutputs.data();
  const int count = static_cast<int>(runState.blockOutputs.size()) - 1;
  // A NaN output is never below the limit: it counts as an overflow, or a run
  // full of NaNs would end as a success. The common case, nothing out of
  // range, is one branch-free sweep; only then is the highest block sought.
  bool outOfRange = false;
  for (int n = 1; n <= count; ++n) outOfRange |= !(std::fabs(out[n]) <= overflowLimit);
  if (outOfRange) {
    for (int n = count; n >= 1; --n) {
      if (!(std::fabs(out[n]) <= overflowLimit)) {
        runState.runError = static_cast<int16_t>(n);
        break;
      }
    }
  }
  if (engineHost.keyWaiting()) {
    KeyCode key = engineHost.readKeyCode();
    if (key == keyF1) {
      engineHost.infoBox(940, 6);
      key = engineHost.readKeyCode();
    }
    if (key == keyEsc) runState.runError = -1;
  }
}

}  // namespace trox
