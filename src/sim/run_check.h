// The check made after every integration step: overflow of a block output, the host's stop
// request and the step budget.
#pragma once

#include "engine/engine.h"
#include "sim/evaluate.h"

namespace trox {

// The check of runCheck, made while runChecks is true.
void checkRunState(Engine& engine);

// Sets runState.runError: the highest-numbered block whose output is above overflowLimit in
// magnitude (or NaN); else -1 when the host asks to stop or the step budget is spent; else 0.
// Does nothing while runChecks is false, inline, so that a fast run's steps make no call.
inline void runCheck(Engine& engine) {
  if (engine.runState.runChecks) checkRunState(engine);
}

// An evaluation whose outputs nothing reads but the run check and the point
// shown when the evaluation ends the interval (`shown`): a step's end, an
// adaptive step's checked stage. Every output while the run checks them or
// when shown; in a fast run otherwise only what the steps need, as a stage.
inline void evaluateForCheck(Engine& engine, float t, const float* x, float* dx, bool shown) {
  if (engine.runState.runChecks || shown) {
    evaluateModel(engine, t, x, dx);
  } else {
    evaluateStage(engine, t, x, dx);
  }
}

}  // namespace trox
