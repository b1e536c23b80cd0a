// runCheck: overflow of a block output, ESC and F1, once per integration step.
#include "sim/run_check.h"

#include "model/engine_host.h"
#include "sim/run.h"

namespace trox {

void runCheck() {
  if (!runState.runChecks) return;
  runState.runError = 0;
  const float* out = runState.blockOutputs.data();
  const int count = static_cast<int>(runState.blockOutputs.size()) - 1;
  // A NaN output is never below the limit: it counts as an overflow, or a run
  // full of NaNs would end as a success.
  for (int n = 1; n <= count; ++n) {
    if (!(out[n] >= -overflowLimit && out[n] <= overflowLimit)) runState.runError = static_cast<int16_t>(n);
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
